// The form screens' column: whatever holds it shows behind the column and the canvas that
// centres it, so a form sits on its screen's backdrop, not on the window's own colour.
#include "widgets/form/form_column.h"

#include "support/coloured_holder.h"

#include <QLineEdit>
#include <QtTest>

using namespace tavrin;
using test::paintWindow;

class FormColumnTest : public QObject {
    Q_OBJECT
  private slots:
    void theHolderShowsThrough() {
        // The column carries a window colour of its own, as the window's grey, which a fill
        // of the column or its canvas would show.
        auto* form = new FormColumn(300);
        paintWindow(form, Qt::red);
        form->addPrompt(QStringLiteral("Enter the customer's phone number"));
        form->add(new QLineEdit);
        test::ColouredHolder holder(form, {700, 500});
        QVERIFY(holder.exposed());

        const QImage image = holder.picture();
        // Beside the column, on the canvas, and in the column's own margin.
        QCOMPARE(image.pixelColor(10, 250), holder.colour);
        const QPoint inColumn = form->column()->mapTo(&holder.widget, QPoint(4, 4));
        QCOMPARE(image.pixelColor(inColumn), holder.colour);
    }
};

QTEST_MAIN(FormColumnTest)
#include "test_form_column.moc"
