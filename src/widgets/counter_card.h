#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "widgets/theme.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace tavrin {

// The counter card of the two working home screens: a title line (the selected program or
// event, or a prompt to select one), a counter line ("Stamps: 3") and the bar-chart icon,
// redrawn from every session state.
class CounterCard : public QWidget {
    Q_OBJECT
  public:
    // What the card shows of a session: the selection's name, if one is made, and the count.
    struct Reading {
        std::optional<QString> title;
        std::optional<qint64> count;
    };
    struct Texts {
        QString name;          // object name; the lines are named name + "Title" / "Count"
        QString missingTitle;  // shown when nothing is selected
        QString counterFormat; // "Stamps: %1", %1 the count: one sentence to translate
        QString iconName;      // the icon's accessible name
        theme::TextStyle missingStyle;
    };
    using Read = std::function<Reading(const SessionGlobalState&)>;

    CounterCard(SessionBloc& session, Texts texts, Read read, QWidget* parent = nullptr);

    QLabel* titleLine() const { return title_; }
    QLabel* counterLine() const { return counter_; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void rebuild(const SessionState& state);

    Texts texts_;
    Read read_;
    QLabel* title_;
    QLabel* counter_;
};

} // namespace tavrin
