#include "widgets/form/home_button.h"

#include "constants/routes.h"
#include "platform/scope.h"
#include "widgets/button.h"
#include "widgets/theme.h"

namespace tavrin {

Button* makeHomeButton(Scope& scope, double minWidth) {
    ButtonStyle style;
    style.color = theme::colors.black;
    style.fontWeight = QFont::Normal; // a plain white label, unlike "Submit"
    style.width = minWidth;
    auto* home = new Button([&scope] { scope.navigator().replaceWith(Routes::home); },
                            QStringLiteral("Home"), style);
    home->setObjectName(QStringLiteral("homeButton"));
    home->setAccessibleName(QStringLiteral("Home"));
    return home;
}

} // namespace tavrin
