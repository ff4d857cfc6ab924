/*
 * Builds a window that tells the reader which line to add to the configuration file, and offers a
 * button to close it. The constructor stacks the texts in one column, top to bottom: the heading,
 * the file's path, a line for a shop's backend, a line for the demo backend and the request to
 * start again. Two helpers make the labels, the second turning a plain notice text into a
 * selectable monospace line.
 */
#include "app/no_backend_notice.h"

#include "platform/backend_origin.h"
#include "widgets/button.h"
#include "widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

const QString NoBackendNotice::kHeading = QStringLiteral("No backend is set for this terminal");
const QString NoBackendNotice::kQuitLabel = QStringLiteral("Quit");

namespace {

// The label has no parent yet; adding it to the column's layout gives it to the window, which then
// deletes it.
QLabel* noticeText(const QString& text, const char* name, const theme::TextStyle& style) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    // Without this QLabel guesses the format, and a path that looks like markup would not be shown
    // as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    theme::applyTextStyle(label, style);
    return label;
}

// A line to write into the file, as it must be written.
QLabel* configLine(const QString& line, const char* name) {
    auto* label = noticeText(line, name, theme::text.emphasis);
    // Starts from the font the label has after styling, so that only the family and its hint
    // change.
    QFont mono = label->font();
    mono.setFamily(QStringLiteral("monospace"));
    // Lets Qt fall back to another fixed-width font where no family of that name is installed.
    mono.setStyleHint(QFont::Monospace);
    label->setFont(mono);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(16, 0, 0, 0);
    return label;
}

} // namespace

NoBackendNotice::NoBackendNotice(const QString& configPath, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noBackendNotice"));
    setWindowTitle(QStringLiteral("Tavrin"));
    // A QWidget subclass does not paint a style sheet background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(theme::spacing.xl, theme::spacing.xl, theme::spacing.xl,
                               theme::spacing.xl);
    column->setSpacing(12);
    column->addWidget(noticeText(kHeading, "noBackendHeading", theme::text.sectionHeading));
    column->addWidget(noticeText(
        QStringLiteral("The terminal does not know which backend to sign in to. Add this line "
                       "to %1, with your shop's backend:")
            .arg(configPath),
        "noBackendWhere", theme::text.body));
    column->addWidget(configLine(
        QStringLiteral("backend=%1").arg(QLatin1String(kExampleBackendOrigin)), "noBackendShop"));
    column->addWidget(noticeText(
        QStringLiteral("For the local demo backend (the tavrin-devbackend package), the line is:"),
        "noBackendDemoIntro", theme::text.body));
    column->addWidget(configLine(
        QStringLiteral("backend=%1").arg(QLatin1String(kDemoBackendOrigin)), "noBackendDemo"));
    column->addWidget(
        noticeText(QStringLiteral("Then start Tavrin again."), "noBackendThen", theme::text.body));
    column->addSpacing(8);

    ButtonStyle style;
    style.width = 0; // as wide as its label
    // Closing the last window ends a Qt application by default, so close() is enough to quit.
    quit_ = new Button([this] { close(); }, kQuitLabel, style);
    quit_->setObjectName(QStringLiteral("noBackendQuit"));
    column->addWidget(quit_, 0, Qt::AlignRight);
    // Word-wrapped labels can be squeezed very narrow; the minimum keeps the lines readable.
    setMinimumWidth(520);
}

} // namespace tavrin
