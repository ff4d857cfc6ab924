#include "screens/about.h"

#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/material_icon.h"
#include "widgets/plain_label.h"
#include "widgets/see_through_scroll.h"
#include "widgets/theme.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tavrin {

QString AboutPage::headingText() {
    //: Heading and top bar title of the about screen
    return Ui::tr("About Us");
}

QString AboutPage::firstParagraph() {
    return Ui::tr("We connect great products and services with the masses, bringing a sense of "
                  "nostalgia and appreciation for great service.");
}

QString AboutPage::secondParagraph() {
    return Ui::tr("Our simple rewards system helps businesses celebrate their loyal customers, "
                  "enhancing the shopping experience and encouraging lasting connections.");
}

QString AboutPage::rateLabel() {
    //: Button on the about screen: opens the terminal's page in the desktop's software centre
    return Ui::tr("Rate Us on App Store");
}
const QUrl AboutPage::kRatingAddress(QStringLiteral("appstream://app.tavrin.Tavrin"));

namespace {

QLabel* paragraph(const QString& text, const char* name) {
    auto* label = plainLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    theme::applyTextStyle(label, theme::text.body);
    return label;
}

// Support asks which backend a terminal talks to before anything else, as an installation
// can name its own; the line is selectable so that it can be copied into a message.
QLabel* backendLine(const QString& origin) {
    //: Small line at the foot of the about screen; %1 is the server address this terminal uses
    auto* label = plainLabel(Ui::tr("Backend: %1").arg(origin));
    label->setObjectName(QStringLiteral("aboutBackend"));
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(theme::about.backendLine);
    label->setWordWrap(true);
    theme::applyTextStyle(label, theme::text.fieldLabel);
    return label;
}

// Whether the desktop names an application for `scheme` addresses, as xdg-open and GIO look
// it up: a default or added association in a mimeapps.list, or an installed entry that
// declares the scheme (mimeinfo.cache). Asked before opening, because an address nothing
// claims is not dropped everywhere: xdg-open outside a known desktop hands it to a web
// browser, which shows an error page.
bool desktopHandlesScheme(const QString& scheme) {
    const QString key = QStringLiteral("x-scheme-handler/%1=").arg(scheme);
    QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation,
                                                  QStringLiteral("mimeapps.list"));
    for (const auto* name : {"mimeapps.list", "mimeinfo.cache"})
        files +=
            QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, QLatin1String(name));
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        bool associating = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(u'[')) {
                associating = line != QLatin1String("[Removed Associations]");
                continue;
            }
            if (associating && line.startsWith(key) && line.size() > key.size() &&
                line.mid(key.size()) != QLatin1String(";"))
                return true;
        }
    }
    return false;
}

} // namespace

AboutPage::AboutPage(Scope& scope, QWidget* parent)
    : ScreenFrame(scope, headingText(), DrawerPage::about, parent) {
    setObjectName(QStringLiteral("aboutScreen"));

    auto* heading = plainLabel(headingText());
    heading->setObjectName(QStringLiteral("aboutHeading"));
    heading->setAlignment(Qt::AlignCenter);
    theme::applyTextStyle(heading, theme::text.headline);

    ButtonStyle style;
    style.width = 0; // as wide as its label
    style.padding = theme::about.ratePadding;
    rate_ = new Button([this] { _launchURL(); }, rateLabel(), style);
    rate_->setObjectName(QStringLiteral("rateUsButton"));
    rate_->setIcon(materialIcon(MaterialIcon::Star, style.textColor, theme::about.rateIcon));
    rate_->setIconSize(QSize(theme::about.rateIcon, theme::about.rateIcon));

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("aboutColumn"));
    column->setMaximumWidth(theme::about.columnMaxWidth);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(theme::about.column);
    col->setSpacing(theme::about.paragraphGap);
    col->addWidget(heading);
    col->addWidget(paragraph(firstParagraph(), "aboutParagraph1"));
    col->addWidget(paragraph(secondParagraph(), "aboutParagraph2"));
    col->addSpacing(theme::about.beforeRate);
    col->addWidget(rate_, 0, Qt::AlignHCenter);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("aboutContent"));
    auto* centre = new QVBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    // The column takes the width up to its maximum and the margins share the rest, so its
    // wrapped paragraphs are measured at the width they are shown at.
    auto* row = new QHBoxLayout;
    row->addStretch(theme::about.marginStretch);
    row->addWidget(column, theme::about.columnStretch);
    row->addStretch(theme::about.marginStretch);
    centre->addStretch();
    centre->addLayout(row);
    centre->addStretch();
    centre->addWidget(backendLine(scope.baseUrl()));

    setBody(seeThroughScrollArea(content, QStringLiteral("aboutScroll")));
}

void AboutPage::showEvent(QShowEvent* event) {
    // The screen is put into the window after it is built: the window is known from here on.
    if (watchedWindow_ != window()) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        if (watchedWindow_ != this) watchedWindow_->installEventFilter(this);
    }
    followWindowState();
    ScreenFrame::showEvent(event);
}

bool AboutPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange)
        followWindowState();
    return ScreenFrame::eventFilter(watched, event);
}

// A kiosk is full screen so that the person at it stays in the terminal: a software centre
// opened over it would be a way out.
void AboutPage::followWindowState() {
    rate_->setVisible(!(window()->windowState() & Qt::WindowFullScreen));
}

// The terminal's page in the desktop's software centre (GNOME Software, KDE Discover), where
// Debian desktops keep an application's ratings. Where nothing handles the address, nothing
// happens: the button stays as it was and the screen shows no error.
void AboutPage::_launchURL() {
    if (desktopHandlesScheme(kRatingAddress.scheme())) QDesktopServices::openUrl(kRatingAddress);
}

} // namespace tavrin
