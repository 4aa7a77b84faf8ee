#pragma once
// The list of text sets of the text-set window: the stored codes, and the
// code chosen, which may name no stored set (a format may keep the code of
// a deleted set, and the Delete key chooses "0"). Choosing a row chooses
// its code; a code that no row holds leaves no row selected.

#include <QListWidget>

class ListaJuegos : public QListWidget
{
    Q_OBJECT
public:
    explicit ListaJuegos(QWidget *parent = nullptr);

    // Shows the codes, keeping the chosen code (no Change).
    void Enlazar(const QStringList &codigos);
    QString BoundText() const { return m_codigo; }
    // Chooses a code; Change follows when it differs from the one chosen.
    void setBoundText(const QString &codigo);

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;

private:
    void seleccionar();

    QString m_codigo;
    bool m_propio = false; // the list itself is moving its selection
};
