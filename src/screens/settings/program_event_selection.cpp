/*
 * Shows the program list above the event list, each fed by its own bloc. A tap only adds an event
 * to the shared session bloc; the mark moves when the session's new state comes back through the
 * listener. List states take another path: a loaded state first fills its list, then _rebuild()
 * decides from both blocs which page and widgets are visible.
 */
#include "screens/settings/program_event_selection.h"

#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/plain_label.h"
#include "widgets/progress_spinner.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tavrin {

namespace {

QLabel* heading(const QString& text, const QString& objectName) {
    auto* label = plainLabel(text);
    label->setObjectName(objectName);
    label->setAccessibleName(text);
    theme::applyTextStyle(label, theme::text.sectionHeading);
    label->setContentsMargins(theme::catalogue.heading);
    return label;
}

// Starts without text; _rebuild() fills in the failure's message and shows the label.
QLabel* errorText(const QString& objectName, const QString& accessibleName) {
    auto* label = plainLabel();
    label->setObjectName(objectName);
    label->setAccessibleName(accessibleName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    theme::applyTextStyle(label, theme::text.listError);
    label->setContentsMargins(theme::catalogue.error);
    return label;
}

} // namespace

ProgramEventSelection::ProgramEventSelection(Scope& scope, QWidget* parent)
    : QWidget(parent), session_(scope.shared<SessionBloc>()),
      programBloc_(ownedBy(this, ProgramBloc::create(scope.shared<ProgramRepository>()))),
      eventBloc_(ownedBy(this, EventBloc::create(scope.shared<EventRepository>()))) {
    setObjectName(QStringLiteral("programEventSelection"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, theme::colors.surface);
    setPalette(pal);

    spinner_ = new ProgressSpinner;
    auto* spinnerPage = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner_, 0, Qt::AlignCenter);

    //: Heading of the settings screen's list of loyalty programs, and the list's accessible name
    programsHeading_ = heading(Ui::tr("Programs"), QStringLiteral("programsHeading"));
    // The callback holds its own shared pointer to the session, so it reads no member of this
    // widget. It passes on the tapped record itself and leaves the marking to _applySelection().
    programList_ = new ProgramListView([session = session_](ProgramPtr program) {
        session->add(SetSelectedProgramEvent{std::move(program)});
    });
    programList_->setObjectName(QStringLiteral("programList"));
    programList_->setAccessibleName(Ui::tr("Programs"));
    //: Heading of the settings screen's list of events, and the list's accessible name
    eventsHeading_ = heading(Ui::tr("Events"), QStringLiteral("eventsHeading"));
    eventList_ = new EventListView([session = session_](EventPtr event) {
        session->add(SetSelectedEventEvent{std::move(event)});
    });
    eventList_->setObjectName(QStringLiteral("eventList"));
    eventList_->setAccessibleName(Ui::tr("Events"));
    //: Accessible name of the line that tells why the programs could not be loaded
    programError_ = errorText(QStringLiteral("programError"), Ui::tr("Program list error"));
    //: Accessible name of the line that tells why the events could not be loaded
    eventError_ = errorText(QStringLiteral("eventError"), Ui::tr("Event list error"));
    // Keeps the error texts at the top when no list takes the height.
    filler_ = new QWidget;
    filler_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    column_ = new QWidget;
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(theme::catalogue.column);
    column->setSpacing(theme::catalogue.gap);
    column->addWidget(programsHeading_);
    // Both lists and the filler have stretch 1, so visible ones share the spare height equally:
    // 600 pixels give two lists 300 each, and a single visible list takes all of it.
    column->addWidget(programList_, 1);
    column->addWidget(eventsHeading_);
    column->addWidget(eventList_, 1);
    column->addWidget(programError_);
    column->addWidget(eventError_);
    column->addWidget(filler_, 1);

    // The order of the pages matters: _rebuild() picks them by index, 0 for the spinner and 1 for
    // the column.
    stack_ = new QStackedLayout(this);
    stack_->addWidget(spinnerPage);
    stack_->addWidget(column_);

    // Records go in before _rebuild(), so the list is not shown with its former rows. Only a
    // loaded state touches them; in other states the old rows stay in the list while it is hidden.
    programBloc_->listen(this, [this](const ProgramState& state) {
        if (const auto* loaded = std::get_if<ProgramLoaded>(&state))
            programList_->setRecords(loaded->programs);
        _rebuild();
    });
    eventBloc_->listen(this, [this](const EventState& state) {
        if (const auto* loaded = std::get_if<EventLoaded>(&state))
            eventList_->setRecords(loaded->events);
        _rebuild();
    });
    // A new selection changes no visibility, so the session's listener needs no _rebuild().
    session_->listen(this, [this](const SessionState&) { _applySelection(); });

    // Brings the marks and the visible page in line with the states held now, before a fetch
    // changes anything.
    _applySelection();
    _rebuild();
    // Asked for last, when the listeners are attached and the widgets they use exist.
    programBloc_->add(FetchPrograms{});
    eventBloc_->add(FetchEvents{});
}

// The holders close with this widget (ownedBy): a list request still in flight finishes
// later and its result is dropped.
ProgramEventSelection::~ProgramEventSelection() = default;

// In a session state other than SessionGlobalState both marks are cleared, as a null record resets
// the selected id. The models keep the id apart from the records, so selection and lists may
// arrive in either order.
void ProgramEventSelection::_applySelection() {
    const auto* global = std::get_if<SessionGlobalState>(&session_->state());
    programList_->setSelected(global ? global->program : nullptr);
    eventList_->setSelected(global ? global->event : nullptr);
}

// Reads both blocs whichever of them called, since the page depends on the pair. With programs
// loaded and events still loading the spinner stays; if the events then fail, the program list
// appears with the event error below it.
void ProgramEventSelection::_rebuild() {
    const ProgramState& programs = programBloc_->state();
    const EventState& events = eventBloc_->state();
    if (std::holds_alternative<ProgramLoading>(programs) ||
        std::holds_alternative<EventLoading>(events)) {
        // The column's widgets are left as they were, out of sight behind the spinner, until
        // neither list is loading.
        stack_->setCurrentIndex(0);
        return;
    }
    const bool programsLoaded = std::holds_alternative<ProgramLoaded>(programs);
    const bool eventsLoaded = std::holds_alternative<EventLoaded>(events);
    const auto* programFailure = std::get_if<ProgramError>(&programs);
    const auto* eventFailure = std::get_if<EventError>(&events);

    programsHeading_->setVisible(programsLoaded);
    programList_->setVisible(programsLoaded);
    eventsHeading_->setVisible(eventsLoaded);
    eventList_->setVisible(eventsLoaded);
    // Clearing the text when there is no failure keeps an old message from lingering in the hidden
    // label.
    programError_->setText(programFailure ? programFailure->message : QString());
    programError_->setVisible(programFailure != nullptr);
    eventError_->setText(eventFailure ? eventFailure->message : QString());
    eventError_->setVisible(eventFailure != nullptr);
    // Visible only without any list, because its stretch would otherwise take a share: of 600
    // spare pixels, two lists would get 200 each instead of 300.
    filler_->setVisible(!programsLoaded && !eventsLoaded);
    stack_->setCurrentIndex(1);
}

} // namespace tavrin
