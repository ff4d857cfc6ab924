// The form screens' column: whatever holds it shows behind the column and the canvas that
// centres it, so a form sits on its screen's backdrop, not on the window's own colour.
#include "widgets/form/form_column.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace tavrin;

namespace {

void paintWindow(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

class FormColumnTest : public QObject {
    Q_OBJECT
  private slots:
    void theHolderShowsThrough() {
        const QColor holderColour(0x12, 0x34, 0x56);
        QWidget holder;
        holder.setAutoFillBackground(true);
        paintWindow(&holder, holderColour);

        // The column carries a window colour of its own, as the window's grey, which a fill
        // of the column or its canvas would show.
        auto* form = new FormColumn(300);
        paintWindow(form, Qt::red);
        form->addPrompt(QStringLiteral("Enter the customer's phone number"));
        form->add(new QLineEdit);
        auto* column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(form);
        holder.resize(700, 500);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));

        const QImage image = holder.grab().toImage();
        // Beside the column, on the canvas, and in the column's own margin.
        QCOMPARE(image.pixelColor(10, 250), holderColour);
        const QPoint inColumn = form->column()->mapTo(&holder, QPoint(4, 4));
        QCOMPARE(image.pixelColor(inColumn), holderColour);
    }
};

QTEST_MAIN(FormColumnTest)
#include "test_form_column.moc"
