#include "screens/settings/settings_page.h"

#include "screens/settings/program_event_selection.h"

namespace tavrin {

SettingsPage::SettingsPage(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, QStringLiteral("Settings"), QStringLiteral("Settings"), parent),
      selection_(new ProgramEventSelection(scope)) {
    setObjectName(QStringLiteral("settingsPage"));
    setBodyBackground(Qt::white);
    setBody(selection_);
}

} // namespace tavrin
