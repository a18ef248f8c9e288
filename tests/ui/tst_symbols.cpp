// Moorvane's own symbols: every name the windows use, drawn inside its square, sharp at any
// size and density, in the colours of the current appearance.

#include "fakes/FakeAccessibilitySettings.h"
#include "support/TestRegistry.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"
#include "ui/style/SymbolView.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace moorvane;
using platform::ColorScheme;

// Registers Symbol so data rows can carry it and QFETCH can read it back.
Q_DECLARE_METATYPE(moorvane::Symbol)

namespace {

// How much of a picture is drawn on (its ink: the alphas added up, over the whole area), and
// how much of that ink lies in solid pixels rather than in smoothed edges.
struct Coverage {
    // Mean alpha over all pixels, as a fraction from 0 to 1.
    double ink = 0;
    // Share of the ink lying in fully opaque pixels, from 0 to 1.
    double solid = 0;
};

// For example, four pixels with alphas 255, 128, 0, 0 give ink (1 + 0.502) / 4 ≈ 0.38 and solid 1
// / 1.502 ≈ 0.67; a blank picture gives zero for both.
Coverage coverageOf(const QImage &picture) {
    double ink = 0;
    double solid = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int alpha = picture.pixelColor(x, y).alpha();
            ink += alpha / 255.0;
            solid += alpha == 255 ? 1.0 : 0.0;
        }
    }
    const double pixels = picture.width() * picture.height();
    return {ink / pixels, ink > 0 ? solid / ink : 0};
}

// Renders the symbol's icon at side by side logical pixels and the given device pixel ratio, using
// the default style unless one is passed.
QImage picture(Symbol symbol, int side, qreal ratio = 1, const SymbolStyle &style = {}) {
    return SymbolIcon::icon(symbol, style).pixmap(QSize(side, side), ratio).toImage();
}

// The most common fully drawn colour.
QColor solidColour(const QImage &image) {
    // Counts each exact RGBA value among pixels with any alpha; fully transparent pixels are
    // ignored.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() > 0) {
                ++counts[colour.rgba()];
            }
        }
    }
    QRgb best = 0;
    int most = 0;
    for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
        // Only a strictly greater count replaces the best, so among ties the one the hash yields
        // first is kept; with nothing drawn the result is fully transparent.
        if (entry.value() > most) {
            most = entry.value();
            best = entry.key();
        }
    }
    return QColor::fromRgba(best);
}

} // namespace

class TestSymbols : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNamesTheWindowsUse_data();
    void theNamesTheWindowsUse();
    void everySymbolFitsItsSquare_data();
    void everySymbolFitsItsSquare();
    void sharpAtEveryDensity_data();
    void sharpAtEveryDensity();
    void tintedInTheAppearanceOfTheMoment();
    void filledSymbolsCutTheirMarkOut();
    void paletteRenderingUsesTwoColours();
    void multicolourWarningIsYellow();
    void disabledIsFaded();
    void heavierWeightDrawsThickerLines();
    void viewIsAnImageOnlyWhenDescribed();
};

void TestSymbols::theNamesTheWindowsUse_data() {
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"checkmark", "plus", "xmark.circle.fill", "globe", "chevron.down", "ellipsis.circle",
          "exclamationmark.triangle.fill", "exclamationmark.circle.fill", "questionmark.app",
          "space", "minus.circle", "gearshape.fill", "keyboard.fill", "display.2", "pin.fill",
          "externaldrive.fill"}) {
        // Every name the windows ask for must resolve to a symbol.
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestSymbols::theNamesTheWindowsUse() {
    QFETCH(QString, name);
    const std::optional<Symbol> symbol = SymbolGlyph::named(name);
    QVERIFY(symbol);
    // Name to symbol and back round-trips, and the icon reports the same name.
    QCOMPARE(SymbolGlyph::nameOf(*symbol), name);
    QCOMPARE(SymbolIcon::icon(*symbol).name(), name);
}

void TestSymbols::everySymbolFitsItsSquare_data() {
    QTest::addColumn<Symbol>("symbol");
    for (const Symbol symbol : SymbolGlyph::all()) {
        // One row per symbol, named after it, so a failure identifies the glyph.
        QTest::newRow(qPrintable(SymbolGlyph::nameOf(symbol))) << symbol;
    }
}

void TestSymbols::everySymbolFitsItsSquare() {
    QFETCH(Symbol, symbol);
    const SymbolGlyph glyph = SymbolGlyph::of(symbol, QFont::Bold);
    QVERIFY(!glyph.body.isEmpty());
    const QRectF square(0, 0, SymbolGlyph::box, SymbolGlyph::box);
    // The outline must lie inside the box-sized square at the origin.
    QVERIFY(square.contains(glyph.body.boundingRect()));
    // Not a speck: it uses most of its square in one direction at least.
    const QRectF bounds = glyph.body.boundingRect();
    // Its larger side must exceed 60% of box.
    QVERIFY(std::max(bounds.width(), bounds.height()) > SymbolGlyph::box * 0.6);
    if (!glyph.inset.isEmpty()) {
        // Any inset shape lies within the body's bounds.
        QVERIFY(bounds.contains(glyph.inset.boundingRect()));
    }
}

void TestSymbols::sharpAtEveryDensity_data() {
    QTest::addColumn<Symbol>("symbol");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QTest::addRow("plus at %g", ratio) << Symbol::plus << ratio;
        QTest::addRow("globe at %g", ratio) << Symbol::globe << ratio;
    }
}

void TestSymbols::sharpAtEveryDensity() {
    QFETCH(Symbol, symbol);
    QFETCH(qreal, ratio);
    // Opaque, so that a solid pixel is one the symbol covers whole.
    SymbolStyle opaque;
    opaque.color = ThemedColor::white();
    // Opaque white makes a solid pixel mean full coverage by the symbol.
    const QImage image = picture(symbol, 20, ratio, opaque);
    // Drawn at the density asked for, not enlarged from a smaller picture.
    QCOMPARE(image.size(), QSize(20, 20) * ratio);
    QCOMPARE(image.devicePixelRatio(), ratio);
    const Coverage coverage = coverageOf(image);
    QVERIFY(coverage.ink > 0.05);
    // The same share of the square whatever the density.
    const Coverage plain = coverageOf(picture(symbol, 20, 1, opaque));
    // Ink is measured as a fraction of area, so it must match the ratio-1 picture within 10%.
    QVERIFY(std::abs(coverage.ink - plain.ink) < plain.ink * 0.1);
    // Sharper with density: more of the ink is in solid pixels.
    if (ratio > 1) {
        // With more device pixels per edge, partly covered edge pixels make up less of the ink, so
        // the solid share must rise.
        QVERIFY(coverage.solid > plain.solid);
    }
}

void TestSymbols::tintedInTheAppearanceOfTheMoment() {
    fakes::FakeAccessibilitySettings settings;
    // Routes the fake settings to the style environment while this test runs.
    const StyleEnvironment::Attachment desktop(&settings, nullptr);
    // One icon, made once: it takes its colour when it is drawn.
    const QIcon icon = SymbolIcon::icon(Symbol::checkmark);
    settings.setColorScheme(ColorScheme::light);
    // Comparing with rgb ignores alpha; the dark scheme's alpha is checked separately.
    QColor colour = solidColour(icon.pixmap(QSize(40, 40)).toImage());
    QCOMPARE(colour.rgb(), MoorvaneStyle::primary(ColorScheme::light).rgb());
    settings.setColorScheme(ColorScheme::dark);
    colour = solidColour(icon.pixmap(QSize(40, 40)).toImage());
    QCOMPARE(colour.rgb(), MoorvaneStyle::primary(ColorScheme::dark).rgb());
    QCOMPARE(colour.alpha(), MoorvaneStyle::primary(ColorScheme::dark).alpha());
}

void TestSymbols::filledSymbolsCutTheirMarkOut() {
    // In one colour the cross of xmark.circle.fill is a hole in the disc.
    const QImage image = picture(Symbol::xmarkCircleFill, 40);
    // (20, 20) is the middle of the 40-pixel picture, inside the cut-out cross; (20, 6) is on the
    // disc above it.
    QCOMPARE(image.pixelColor(20, 20).alpha(), 0);
    QVERIFY(image.pixelColor(20, 6).alpha() > 200);
}

void TestSymbols::paletteRenderingUsesTwoColours() {
    SymbolStyle style;
    style.rendering = SymbolStyle::Rendering::palette;
    style.color = ThemedColor::system(SystemColor::red);
    style.secondColor = ThemedColor::system(SystemColor::blue);
    const QImage image = picture(Symbol::xmarkCircleFill, 40, 1, style);
    // Colours are resolved for whichever scheme the environment reports at this moment.
    const ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    // In palette rendering the mark is filled with the first colour instead of being cut out, and
    // the disc takes the second.
    QCOMPARE(image.pixelColor(20, 20).rgb(), systemColor(SystemColor::red, scheme).rgb());
    QCOMPARE(image.pixelColor(20, 6).rgb(), systemColor(SystemColor::blue, scheme).rgb());
}

void TestSymbols::multicolourWarningIsYellow() {
    SymbolStyle style;
    style.rendering = SymbolStyle::Rendering::multicolor;
    const QImage image = picture(Symbol::exclamationmarkTriangleFill, 40, 1, style);
    const ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    // The most common drawn colour must be the system yellow of the current scheme.
    QCOMPARE(solidColour(image).rgb(), systemColor(SystemColor::yellow, scheme).rgb());
}

void TestSymbols::disabledIsFaded() {
    const QIcon icon = SymbolIcon::icon(Symbol::plus);
    const QImage normal = icon.pixmap(QSize(40, 40), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(40, 40), QIcon::Disabled).toImage();
    const int full = solidColour(normal).alpha();
    const int faded = solidColour(disabled).alpha();
    // Allows 2 alpha steps of rounding; if full were 255 and the opacity 0.4, faded would have to
    // lie between 100 and 104.
    QVERIFY(std::abs(faded - qRound(full * SymbolIcon::disabledOpacity)) <= 2);
}

void TestSymbols::heavierWeightDrawsThickerLines() {
    SymbolStyle regular;
    SymbolStyle bold;
    bold.weight = QFont::Bold;
    const double thin = coverageOf(picture(Symbol::plus, 40, 1, regular)).ink;
    const double thick = coverageOf(picture(Symbol::plus, 40, 1, bold)).ink;
    // The bold plus must cover over 20% more of the square than the regular one.
    QVERIFY(thick > thin * 1.2);
}

void TestSymbols::viewIsAnImageOnlyWhenDescribed() {
    SymbolView quiet(Symbol::exclamationmarkTriangleFill, 13);
    // Without a description the view is hidden from assistive technology.
    QVERIFY(QAccessible::queryAccessibleInterface(&quiet)->state().invisible);
    SymbolView described(Symbol::exclamationmarkCircleFill, 12);
    described.setDescription(QStringLiteral("Application is missing"));
    QAccessibleInterface *image = QAccessible::queryAccessibleInterface(&described);
    QCOMPARE(image->role(), QAccessible::Graphic);
    QCOMPARE(image->text(QAccessible::Name), QStringLiteral("Application is missing"));
    // The size hint is the square side SymbolIcon::sideFor gives for the requested size.
    QCOMPARE(described.sizeHint(), QSize(SymbolIcon::sideFor(12), SymbolIcon::sideFor(12)));
}

MOORVANE_TEST_MAIN(TestSymbols)
#include "tst_symbols.moc"
