#pragma once
// A label whose text is drawn turned by any angle: vertical column titles
// over narrow columns of option buttons or cells, and rotated texts on a
// label layout. The angle is in degrees, counter-clockwise, as the texts
// were given: 90 reads from bottom to top, 270 from top to bottom. The
// text is placed inside the label by its alignment, taken in the turned
// text's own directions (AlignLeft at 90 puts the text's start at the
// bottom). The size hint is the bounding box of the turned text, so a
// layout gives it the room it needs. Window localisation does not reach
// it: its owner sets the string-table text.

#include <QWidget>

class TextoGirado : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(double angulo READ angulo WRITE setAngulo)
public:
    explicit TextoGirado(QWidget *parent = nullptr);
    TextoGirado(const QString &texto, double angulo, QWidget *parent = nullptr);

    QString text() const { return m_texto; }
    void setText(const QString &texto);
    double angulo() const { return m_angulo; }
    void setAngulo(double grados);
    Qt::Alignment alignment() const { return m_alineacion; }
    void setAlignment(Qt::Alignment a);

    // The rectangle of the text before turning, and its bounding box once
    // turned (both in pixels, centred on the origin).
    QRectF rectTexto() const;
    QRectF rectGirado() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_texto;
    double m_angulo = 0;
    Qt::Alignment m_alineacion = Qt::AlignCenter;
};
