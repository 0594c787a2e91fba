// The built font "Tengwar Veldrask", read back from its file.
#include "engine/Cp1252.h"
#include "engine/Unicode.h"
#include "platform/DataFiles.h"
#include "tests/fuzz/FuzzChecks.h"

#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

using namespace veldrask;

class FontFileTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void namesItsFamily();
    void drawsEveryCodeTheEngineWrites();
    void marksHaveNoWidthAndSitOnTheSignBefore();

  private:
    quint32 Glyph(unsigned char code) const;
    QRawFont font_;
};

void FontFileTest::initTestCase() {
    const QString file = FindDataFile(TengwarVeldraskFile);
    QVERIFY2(!file.isEmpty(), "the font is not in VELDRASK_DATA_DIR");
    font_.loadFromFile(file, 64, QFont::PreferNoHinting);
    QVERIFY(font_.isValid());
}

quint32 FontFileTest::Glyph(unsigned char code) const {
    const QList<quint32> glyphs =
        font_.glyphIndexesForString(QString(QChar(Cp1252ToUnicode(code))));
    return glyphs.size() == 1 ? glyphs.front() : 0;
}

void FontFileTest::namesItsFamily() {
    QCOMPARE(font_.familyName(), QString("Tengwar Veldrask"));
}

// The character map has every code, as the character the program draws it as, and every
// glyph but the space has ink.
void FontFileTest::drawsEveryCodeTheEngineWrites() {
    const auto& writable = fuzz::WritableCodes().writable;
    for (int code = 0; code < 256; ++code) {
        if (!writable.test(code) || code == '\r')
            continue;
        const QChar character(Cp1252ToUnicode(static_cast<unsigned char>(code)));
        QVERIFY2(font_.supportsCharacter(character), qPrintable(QString::number(code, 16)));
        const quint32 glyph = Glyph(static_cast<unsigned char>(code));
        QVERIFY2(glyph != 0, qPrintable(QString::number(code, 16)));
        QCOMPARE(font_.pathForGlyph(glyph).isEmpty(), code == ' ');
    }
}

// A mark is drawn over or under the sign before it: no advance, ink left of the pen. Every
// other sign moves the pen on.
void FontFileTest::marksHaveNoWidthAndSitOnTheSignBefore() {
    for (const TengwarSign& sign : TengwarSigns()) {
        const quint32 glyph = Glyph(sign.code);
        const qreal advance = font_.advancesForGlyphIndexes({glyph}).front().x();
        const QRectF ink = font_.pathForGlyph(glyph).boundingRect();
        const QByteArray what = "code " + QByteArray::number(sign.code, 16);
        if (sign.placement == Placement::Spacing || sign.placement == Placement::PassThrough) {
            QVERIFY2(advance > 0, what);
            continue;
        }
        QVERIFY2(advance == 0, what);
        QVERIFY2(ink.right() <= 0 && ink.left() > -font_.pixelSize(), what);
    }
}

QTEST_MAIN(FontFileTest)
#include "FontFileTest.moc"
