/*
 * Puts the program and event selection into the framed screen as its body, on a surface-coloured
 * background, and keeps a pointer to it for selection().
 */
#include "screens/settings/settings_page.h"

#include "platform/translation.h"
#include "screens/settings/program_event_selection.h"
#include "widgets/theme.h"

namespace tavrin {

SettingsPage::SettingsPage(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, Ui::tr("Settings"), DrawerPage::settings, parent),
      selection_(new ProgramEventSelection(scope)) {
    setObjectName(QStringLiteral("settingsPage"));
    setBodyBackground(theme::colors.surface);
    setBody(selection_);
}

} // namespace tavrin
