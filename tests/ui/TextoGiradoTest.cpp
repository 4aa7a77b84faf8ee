// The turned label: the room it asks for and where its text is drawn.
#include "TextoGirado.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace Qt::Literals::StringLiterals;

namespace {

// The bounding box of the pixels that differ from the background.
QRect tinta(TextoGirado &t)
{
    t.setAutoFillBackground(true);
    t.setPalette(QPalette(Qt::black, Qt::white));
    const QImage img = t.grab().toImage();
    const QRgb fondo = img.pixel(0, 0);
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != fondo)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(TextoGirado, VerticalPideAltoYDibujaEnVertical)
{
    TextoGirado horizontal(u"Mantener"_s, 0);
    TextoGirado vertical(u"Mantener"_s, 90);
    const QSize h = horizontal.sizeHint();
    const QSize v = vertical.sizeHint();
    EXPECT_GT(h.width(), h.height());
    EXPECT_EQ(v.width(), h.height());
    EXPECT_EQ(v.height(), h.width());
    EXPECT_EQ(TextoGirado(u"x"_s, -270).angulo(), 90) << "angles kept in 0-360";

    vertical.resize(v.width(), v.height() + 40);
    const QRect r = tinta(vertical);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_GT(r.height(), 2 * r.width()) << "the text runs up the label";
    // Left-aligned at 90 degrees: the start of the text sits at the bottom.
    vertical.setAlignment(Qt::AlignLeft);
    const QRect abajo = tinta(vertical);
    EXPECT_GT(abajo.bottom(), r.bottom());

    // An empty text draws nothing and asks for a line's room.
    TextoGirado vacio(QString(), 90);
    EXPECT_GT(vacio.sizeHint().width(), 2);
}

} // namespace
