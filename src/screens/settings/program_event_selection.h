#pragma once

#include "features/auth/bloc/session_bloc/session_bloc.h"
#include "features/events/bloc/event_bloc.h"
#include "features/programs/bloc/program_bloc.h"
#include "screens/settings/catalogue_list_view.h"

#include <QWidget>

#include <memory>

class QLabel;
class QStackedLayout;

namespace tavrin {

class Scope;
class ProgressSpinner;

// The settings screen's body: the organization's programs and events, the session's
// selection marked, a tap handing the new choice to SessionBloc. It makes its own
// ProgramBloc and EventBloc, asks each for its list at once; both close when it goes.
//
// Shown, in order, from the three states it watches: a spinner alone while either list
// loads; otherwise "Programs" and its list, "Events" and its list (each only when loaded),
// then each failed list's message in red. Two lists share the height and scroll on their own.
class ProgramEventSelection : public QWidget {
    Q_OBJECT
  public:
    explicit ProgramEventSelection(Scope& scope, QWidget* parent = nullptr);
    ~ProgramEventSelection() override;

    ProgramBloc& programBloc() const { return *programBloc_; }
    EventBloc& eventBloc() const { return *eventBloc_; }

  private:
    void _rebuild();
    void _applySelection();

    std::shared_ptr<SessionBloc> session_;
    Owned<ProgramBloc> programBloc_;
    Owned<EventBloc> eventBloc_;

    QStackedLayout* stack_;
    ProgressSpinner* spinner_;
    QWidget* column_;
    QLabel* programsHeading_;
    ProgramListView* programList_;
    QLabel* eventsHeading_;
    EventListView* eventList_;
    QLabel* programError_;
    QLabel* eventError_;
    QWidget* filler_;
};

} // namespace tavrin
