/*
 * Fits a finished screen into a layout without margins and has the wrapper react to a logout.
 */
#include "app/layout_wrapper.h"

#include "widgets/logout_reaction.h"

#include <QVBoxLayout>

namespace tavrin {

LayoutWrapper::LayoutWrapper(Scope& scope, QWidget* child, QWidget* parent)
    : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("layoutWrapper"));
    if (child_) setAccessibleName(child_->accessibleName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) layout->addWidget(child_);
    // Router calls setFocus() on the widget it shows, here the wrapper; the proxy passes that
    // focus on to the child.
    setFocusProxy(child_);
    leaveOnLogout(this, scope);
}

} // namespace tavrin
