#include "widgets/form/home_button.h"

#include "constants/routes.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/theme.h"

namespace tavrin {

Button* makeHomeButton(Scope& scope, double minWidth) {
    ButtonStyle style;
    style.color = theme::colors.black;
    style.fontWeight = QFont::Normal; // a plain white label, unlike "Submit"
    style.width = minWidth;
    //: Button of the capture and registration forms: back to the start screen
    const QString label = Ui::tr("Home");
    auto* home =
        new Button([&scope] { scope.navigator().replaceWith(Routes::home); }, label, style);
    home->setObjectName(QStringLiteral("homeButton"));
    home->setAccessibleName(label);
    return home;
}

} // namespace tavrin
