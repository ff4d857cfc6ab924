// The see-through scroll area of the screens' bodies and the drawer: what holds it shows
// behind the area, its viewport and its content, whether the content comes with the area or
// later, and only an area that may scroll both ways scrolls a too wide content sideways.
#include "widgets/see_through_scroll.h"

#include "support/coloured_holder.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

Q_DECLARE_METATYPE(tavrin::Scrolls)

using namespace tavrin;
using test::paintWindow;

class SeeThroughScrollTest : public QObject {
    Q_OBJECT
  private slots:
    void theHolderShowsThrough_data() {
        QTest::addColumn<bool>("contentLater");
        QTest::addColumn<Scrolls>("scrolls");
        QTest::newRow("content with the area, vertically") << false << Scrolls::Vertically;
        QTest::newRow("content later, both ways") << true << Scrolls::BothWays;
    }
    void theHolderShowsThrough() {
        QFETCH(bool, contentLater);
        QFETCH(Scrolls, scrolls);
        // The area and the content carry colours of their own, which a fill would show.
        auto* content = new QWidget;
        paintWindow(content, Qt::red);
        content->setMinimumSize(600, 600); // wider and taller than the view
        QScrollArea* area =
            seeThroughScrollArea(contentLater ? nullptr : content, QStringLiteral("area"), scrolls);
        paintWindow(area, Qt::green);
        if (contentLater) setSeeThroughContent(area, content);
        test::ColouredHolder holder(area, {300, 300});
        QVERIFY(holder.exposed());

        const QImage image = holder.picture();
        QCOMPARE(image.pixelColor(100, 100), holder.colour);
        QCOMPARE(area->horizontalScrollBar()->isVisible(), scrolls == Scrolls::BothWays);
        QVERIFY(area->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(SeeThroughScrollTest)
#include "test_see_through_scroll.moc"
