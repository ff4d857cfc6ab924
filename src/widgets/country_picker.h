#pragma once

#include "platform/country_table.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QSortFilterProxyModel>

#include <vector>

class QLineEdit;
class QListView;

namespace tavrin {

// The countries as a list model, one row a country, in the order of the list given (the
// picker's: by name in the terminal's language). The display role is the name in that language.
class CountryListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role {
        RegionCodeRole = Qt::UserRole + 1,
        DialCodeRole,
        FlagRole,
        EnglishNameRole,
        SearchNameRole,    // the shown name, searchFolded
        SearchEnglishRole, // the English name, searchFolded
    };

    explicit CountryListModel(const std::vector<NamedCountry>& countries,
                              QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    const Country& country(int row) const { return *countries_[row].country; }

  private:
    const std::vector<NamedCountry>& countries_;
};

// Filters the countries by what the user types into the search box: a part of the shown name
// or of the English name (either without regard to case or accents: "osterreich" finds
// "Österreich"), the start of the region code, or the start of the dial code (a leading "+" is
// allowed). A row that matches the query exactly (code or dial code) comes first, then one
// whose shown name starts with it, then one whose English name does; among rows that match
// alike, the first region (the installation's home country) leads and the rest keep the
// list's order.
class CountryFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit CountryFilterModel(QObject* parent = nullptr);

    void setQuery(const QString& query);
    QString query() const { return query_; }
    // The region shown at the top; empty: none.
    void setFirstRegion(const QString& regionCode);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    int rank(int sourceRow) const; // 0 best; -1 when the row does not match
    bool isFirst(int sourceRow) const;
    QString query_;
    QString foldedQuery_;
    QString firstRegion_;
};

// The picker that the phone number field opens over the window: a search box over the list
// of countries named in the terminal's language, `firstRegion` at the top. Arrows move through the
// list (also from the search box), Enter or a click picks, Escape closes (through the overlay that
// holds the picker).
class CountryPicker : public QFrame {
    Q_OBJECT
  public:
    CountryPicker(const QString& selectedRegion, const QString& firstRegion,
                  QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return search_; }
    QListView* list() const { return list_; }
    CountryFilterModel* filter() const { return filter_; }
    // The region codes shown, top to bottom.
    QStringList shownRegions() const;

    QSize sizeHint() const override;

  Q_SIGNALS:
    void picked(const QString& regionCode);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void pick(const QModelIndex& index);
    void selectRegion(const QString& regionCode);

    QLineEdit* search_;
    QListView* list_;
    CountryListModel* model_;
    CountryFilterModel* filter_;
    bool picked_ = false;
};

} // namespace tavrin
