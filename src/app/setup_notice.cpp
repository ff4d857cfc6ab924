/*
 * Builds the whole content of the setup window once, in its constructor, as a single column of
 * labels over a quit button. The result of configured.ok() picks which of two helpers fills the
 * column, and both make their labels through noticeText and configLine. Nothing is updated
 * afterwards, so a corrected configuration shows only at the next start. The button and Escape
 * both end in close(), which lets the event loop in showSetupNotice finish and the run end with
 * status 1.
 */
#include "app/setup_notice.h"

#include "platform/installation_settings.h"
#include "platform/translation.h"
#include "widgets/button.h"
#include "widgets/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

// Looked up at each call, so the translation has to be installed before the notice is built, as
// runTavrinApp does.
QString SetupNotice::noBackendHeading() {
    return Ui::tr("Please ask whoever set up this terminal to finish setting it up");
}
QString SetupNotice::refusedHeading() {
    return Ui::tr("Please ask whoever set up this terminal to correct its settings");
}
QString SetupNotice::quitLabel() {
    return Ui::tr("Quit");
}

namespace {

QLabel* noticeText(const QString& text, const char* name, const theme::TextStyle& style) {
    // Made without a parent: addWidget hands it to the widget that owns the column, which then
    // deletes it.
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    // Paths and refused lines come from outside; with QLabel's automatic format, one that looks
    // like markup would be rendered instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    theme::applyTextStyle(label, style);
    return label;
}

// A line of the file, as it is or must be written.
QLabel* configLine(const QString& line, const char* name) {
    auto* label = noticeText(line, name, theme::text.emphasis);
    QFont mono = label->font();
    mono.setFamily(QStringLiteral("monospace"));
    // Where no family called "monospace" exists, the hint still steers Qt to a fixed-width font.
    mono.setStyleHint(QFont::Monospace);
    label->setFont(mono);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(16, 0, 0, 0);
    return label;
}

void addNoBackend(QVBoxLayout* column, const QString& configPath) {
    column->addWidget(
        noticeText(SetupNotice::noBackendHeading(), "setupHeading", theme::text.sectionHeading));
    column->addWidget(
        noticeText(Ui::tr("That is usually your shop's administrator. Tavrin cannot start until it "
                          "knows which backend to sign in to; what they need is below."),
                   "setupAsk", theme::text.body));
    // The path is filled in after translation, so the lookup key stays constant and a translation
    // may place %1 where its grammar needs it.
    column->addWidget(
        noticeText(Ui::tr("For the administrator: no backend is set for this terminal. Add this "
                          "line to %1, with your shop's backend:")
                       .arg(configPath),
                   "setupWhere", theme::text.body));
    column->addWidget(configLine(
        QStringLiteral("backend=%1").arg(QLatin1String(kExampleBackendOrigin)), "setupShopLine"));
    column->addWidget(noticeText(
        Ui::tr("For the local demo backend (the tavrin-devbackend package), the line is:"),
        "setupDemoIntro", theme::text.body));
    column->addWidget(configLine(
        QStringLiteral("backend=%1").arg(QLatin1String(kDemoBackendOrigin)), "setupDemoLine"));
    column->addWidget(
        noticeText(Ui::tr("Then start Tavrin again."), "setupThen", theme::text.body));
}

void addRefused(QVBoxLayout* column, const InstallationSettings& refused) {
    column->addWidget(
        noticeText(SetupNotice::refusedHeading(), "setupHeading", theme::text.sectionHeading));
    column->addWidget(
        noticeText(Ui::tr("That is usually your shop's administrator. Tavrin cannot start with its "
                          "settings as they are; what they need is below."),
                   "setupAsk", theme::text.body));
    const QString where =
        refused.errorFile.isEmpty()
            ? Ui::tr("For the administrator: Tavrin refuses the backend it was given.")
        : refused.errorLine > 0
            ? Ui::tr("For the administrator: Tavrin refuses line %1 of %2:")
                  .arg(QString::number(refused.errorLine), refused.errorFile)
            : Ui::tr("For the administrator: Tavrin refuses %1.").arg(refused.errorFile);
    column->addWidget(noticeText(where, "setupWhere", theme::text.body));
    if (!refused.errorLineText.isEmpty())
        column->addWidget(configLine(refused.errorLineText, "setupRefusedLine"));
    // The console's line, which says what is wrong, without the program's name before it. It
    // stays as the console prints it, in English, so that it can be searched for and quoted.
    QString problem = refused.error;
    // The prefix is 8 characters with its space: "tavrin: bad value" becomes "bad value", and a
    // message without it stays whole.
    if (problem.startsWith(QLatin1String("tavrin: "))) problem.remove(0, 8);
    column->addWidget(noticeText(problem, "setupProblem", theme::text.body));
    column->addWidget(noticeText(refused.errorLine > 0
                                     ? Ui::tr("Correct the line or remove it, then start "
                                              "Tavrin again.")
                                     : Ui::tr("Correct it, then start Tavrin again."),
                                 "setupThen", theme::text.body));
}

} // namespace

SetupNotice::SetupNotice(const InstallationSettings& configured, const QString& configPath,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("setupNotice"));
    setWindowTitle(QStringLiteral("Tavrin"));
    // Without this attribute a QWidget subclass does not paint a background set by a style sheet.
    setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(theme::spacing.xl, theme::spacing.xl, theme::spacing.xl,
                               theme::spacing.xl);
    column->setSpacing(12);
    // Settings that are ok() are taken to lack a backend; unset() is not checked here, so the
    // caller must.
    if (configured.ok())
        addNoBackend(column, configPath);
    else
        addRefused(column, configured);
    column->addSpacing(8);

    ButtonStyle style;
    style.width = 0; // as wide as its label
    quit_ = new Button([this] { close(); }, quitLabel(), style);
    quit_->setObjectName(QStringLiteral("setupQuit"));
    column->addWidget(quit_, 0, Qt::AlignRight);
    // Comes after addWidget, which makes the button a child of this window; the focus is then
    // remembered until the window is shown.
    quit_->setFocus();
    setMinimumWidth(520);
}

// A key of the focused window rather than a window shortcut: a kiosk session often runs no
// window manager, so the window is never made active, and a shortcut would never fire.
void SetupNotice::keyPressEvent(QKeyEvent* event) {
    // Arrives here when the focused child ignores the key. Escape with a modifier, such as Shift,
    // does not close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavrin
