/*
 * Paints a progress cell into an image through the program's own delegate and measures, pixel by
 * pixel, how well its number stands out. Each data row pairs a palette with a fill; the test
 * paints one cell for it, asks the delegate where the number's plate lies and scans that area.
 * Painting and scanning build the cell rectangle and the font separately, so a change to either
 * must be made in both places.
 */
#include "ui/campaign_models.hpp"
#include "ui/table_fields.hpp"
#include "window_test.hpp"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

namespace {

constexpr QSize cellSize(240, 26);

QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    palette.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
    return palette;
}

// The cell painted with `progress` thousandths of its bar filled.
QImage paintCell(const QPalette& palette, const QString& number, int progress) {
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), number, Qt::DisplayRole);
    // The cell carries two values: the number as its display text and the fill under progressRole,
    // in thousandths.
    model.setData(model.index(0, 0), progress, tallyforge::CharacterTableModel::progressRole);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), cellSize);
    option.palette = palette;
    option.font = QApplication::font();
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled;
    QImage image(cellSize, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the base colour goes in before anything is
    // painted or measured.
    image.fill(palette.color(QPalette::Base));
    QPainter painter(&image);
    tallyforge::ProgressDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

} // namespace

// The number over the "XP para o próximo nível" bar reads at any fill, in a
// light and a dark palette: every part of it at 4.5:1 or more against what
// lies behind it.
class ProgressCellTest : public QObject {
    Q_OBJECT

private slots:
    void numberReadsAtAnyFill_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("progress");
        for (const bool dark : {false, true}) {
            // An empty and a full bar, then 48%, 50% and 52%: the fill's edge just short of, at
            // and just past the middle of the bar.
            for (const int progress : {0, 480, 500, 520, 1000}) {
                const QByteArray name =
                    (dark ? "dark" : "light") + QByteArray("-") + QByteArray::number(progress);
                QTest::newRow(name.constData()) << dark << progress;
            }
        }
    }

    void numberReadsAtAnyFill() {
        QFETCH(bool, dark);
        QFETCH(int, progress);
        const QPalette palette = dark ? darkPalette() : QApplication::palette();
        const QString number = QStringLiteral("1500");
        const QImage image = paintCell(palette, number, progress);
        // The inset turns the 240 by 26 cell into a 236 by 22 rectangle at (2, 2).
        const QRect plate = tallyforge::ProgressDelegate::numberPlate(
            QRect(QPoint(0, 0), cellSize).adjusted(2, 2, -2, -2),
            QFontMetrics(QApplication::font()), number);
        // Each half of the number ("15" and "00") against the background
        // above it: the fill's edge at the middle once left "15" faint.
        for (const int left : {plate.left(), plate.center().x()}) {
            const int right = left == plate.left() ? plate.center().x() : plate.right();
            // One pixel on the plate's top row, halfway along this half, stands for the
            // background, so the check relies on no digit reaching that high.
            const QColor background = image.pixel((left + right) / 2, plate.top());
            // Smoothed glyph edges blend into the background, so the best pixel of the half counts
            // rather than the worst. Two equal colours have a ratio of 1, so a half with no
            // visible digit stays at 1 and fails.
            double strongest = 1;
            for (int y = plate.top(); y <= plate.bottom(); ++y) {
                for (int x = left; x <= right; ++x) {
                    strongest = std::max(strongest,
                                         tallyforge::contrastRatio(image.pixel(x, y), background));
                }
            }
            QVERIFY2(strongest >= 4.5,
                     qPrintable(QStringLiteral("%1 from x=%2").arg(strongest).arg(left)));
        }
    }
};
TALLYFORGE_WINDOW_TEST_MAIN(ProgressCellTest)
#include "progress_cell_test.moc"
