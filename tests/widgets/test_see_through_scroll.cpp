// The see-through scroll area of the screens' bodies and the drawer: what holds it shows
// behind the area, its viewport and its content, whether the content comes with the area or
// later, and only an area that may scroll both ways scrolls a too wide content sideways.
#include "widgets/see_through_scroll.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

Q_DECLARE_METATYPE(tavrin::Scrolls)

using namespace tavrin;

namespace {

void paintWindow(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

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
        const QColor holderColour(0x12, 0x34, 0x56);
        QWidget holder;
        holder.setAutoFillBackground(true);
        paintWindow(&holder, holderColour);

        // The area and the content carry colours of their own, which a fill would show.
        auto* content = new QWidget;
        paintWindow(content, Qt::red);
        content->setMinimumSize(600, 600); // wider and taller than the view
        QScrollArea* area =
            seeThroughScrollArea(contentLater ? nullptr : content, QStringLiteral("area"), scrolls);
        paintWindow(area, Qt::green);
        if (contentLater) setSeeThroughContent(area, content);
        auto* column = new QVBoxLayout(&holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(area);
        holder.resize(300, 300);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));

        const QImage image = holder.grab().toImage();
        QCOMPARE(image.pixelColor(100, 100), holderColour);
        QCOMPARE(area->horizontalScrollBar()->isVisible(), scrolls == Scrolls::BothWays);
        QVERIFY(area->verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(SeeThroughScrollTest)
#include "test_see_through_scroll.moc"
