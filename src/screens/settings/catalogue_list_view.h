#pragma once

#include "models/user_profile.h"
#include "platform/translation.h"
#include "widgets/theme.h"

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

// Roles shared by the program and event list models.
enum CatalogueRole {
    SelectedRole = Qt::UserRole + 1, // bool: the item's id equals the session's selection
    IdRole,                          // QString
};

// One list of programs or events for a QListView: the records in the answer's order and the
// id of the session's selection. An item is selected when its id equals that id as text, so
// two items with the same id are both marked, and an id not in the list marks none. Rows are
// painted by CatalogueCardDelegate; no widget is made per record.
template <typename Record> class RecordListModel : public QAbstractListModel {
  public:
    using RecordPtr = std::shared_ptr<const Record>;

    using QAbstractListModel::QAbstractListModel;

    void setRecords(std::vector<RecordPtr> records) {
        beginResetModel();
        records_ = std::move(records);
        endResetModel();
    }

    void setSelectedId(std::optional<QString> id) {
        if (id == selectedId_) return;
        selectedId_ = std::move(id);
        if (!records_.empty())
            Q_EMIT dataChanged(index(0), index(int(records_.size()) - 1),
                               {SelectedRole, Qt::CheckStateRole, Qt::AccessibleDescriptionRole});
    }

    RecordPtr recordAt(int row) const {
        return row >= 0 && row < int(records_.size()) ? records_[std::size_t(row)] : nullptr;
    }

    bool isSelected(int row) const {
        const auto record = recordAt(row);
        return record && selectedId_ && record->id == *selectedId_;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(records_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto record = recordAt(index.row());
        if (!record) return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return record->name;
        case Qt::AccessibleDescriptionRole:
            //: Read out after a program's or event's name in the settings lists: the terminal's
            //: choice
            if (isSelected(index.row())) return Ui::tr("selected");
            //: Read out after a program's or event's name in the settings lists: not the
            //: terminal's choice
            return Ui::tr("not selected");
        case SelectedRole:
            return isSelected(index.row());
        case Qt::CheckStateRole:
            return isSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
        case IdRole:
            return record->id;
        default:
            return {};
        }
    }

    // Checkable, so that assistive technology reads the painted mark as "checked"; the rows
    // never toggle themselves (a tap goes through the view's `tapped`). Only rows are: the
    // list's root is no item a view may offer to check.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags flags = QAbstractListModel::flags(index);
        return index.isValid() ? flags | Qt::ItemIsUserCheckable : flags;
    }

  private:
    std::vector<RecordPtr> records_;
    std::optional<QString> selectedId_;
};

// Paints one list item as a raised card: the name in bold and, at the trailing end, a green
// filled check circle when selected or a grey outlined circle when not. Every row has the
// same height, so the view lays out thousands of rows without asking for each one's size.
class CatalogueCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = theme::catalogue.rowHeight;
    static constexpr int kCardMargin = theme::catalogue.cardMargin;
    static inline const QColor kSelectedColor = theme::colors.checkMark;
    static inline const QColor kUnselectedColor = theme::colors.outline;
    static constexpr char16_t kCheckCircleGlyph = 0xE86C;
    static constexpr char16_t kOutlinedCircleGlyph = 0xE836;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The rows are checkable only to be read out: no click or key toggles one here.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

// A vertically scrolling list of cards. A tap anywhere on a card, or Enter / Space on the
// current card, reports the row through `tapped`; the view itself selects nothing.
class CatalogueListView : public QListView {
    Q_OBJECT
  public:
    explicit CatalogueListView(QWidget* parent = nullptr);

  Q_SIGNALS:
    void tapped(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// ProgramListView and EventListView: the cards of one kind of record, the session's selection
// marked, and a callback with the tapped record itself (the same instance as in the list).
template <typename Record> class RecordListView : public CatalogueListView {
  public:
    using RecordPtr = std::shared_ptr<const Record>;

    explicit RecordListView(std::function<void(RecordPtr)> onTap, QWidget* parent = nullptr)
        : CatalogueListView(parent), model_(new RecordListModel<Record>(this)) {
        setModel(model_);
        QObject::connect(this, &CatalogueListView::tapped, this,
                         [this, onTap = std::move(onTap)](int row) {
                             if (auto record = model_->recordAt(row); record && onTap)
                                 onTap(std::move(record));
                         });
    }

    void setRecords(std::vector<RecordPtr> records) { model_->setRecords(std::move(records)); }
    void setSelected(const RecordPtr& selected) {
        model_->setSelectedId(selected ? std::optional<QString>(selected->id) : std::nullopt);
    }
    RecordListModel<Record>* recordModel() const { return model_; }

  private:
    RecordListModel<Record>* model_;
};

using ProgramListView = RecordListView<Program>;
using EventListView = RecordListView<Event>;

} // namespace tavrin
