#pragma once
// The program's icon in the notification area. It adds, changes and removes
// the icon and turns mouse actions on it into events: DblClick, MouseDown
// and MouseUp, each with the button (1 left, 2 right). The actions arrive as
// the mouse message numbers of the notification area (513 to 518), so one
// table turns them into events whatever the platform reports.

#include <QIcon>
#include <QObject>
#include <QString>

#include <optional>

class QSystemTrayIcon;

class SysTray : public QObject
{
    Q_OBJECT
public:
    // Mouse messages of the notification area.
    enum Mensaje : int {
        WM_LBUTTONDOWN = 513,
        WM_LBUTTONUP = 514,
        WM_LBUTTONDBLCLK = 515,
        WM_RBUTTONDOWN = 516,
        WM_RBUTTONUP = 517,
        WM_RBUTTONDBLCLK = 518,
    };
    // The tip is kept in 64 characters with its terminating zero: 63 shown.
    static constexpr int kLargoTip = 63;

    explicit SysTray(QObject *parent = nullptr);
    ~SysTray() override;

    // True when the platform has a notification area to put the icon in.
    static bool disponible();
    // Tests: pretend the platform has (or lacks) a notification area;
    // nullopt asks the platform again.
    static void fingirDisponible(std::optional<bool> hay);

    void IniSysTray(const QIcon &Img, const QString &tip);
    void IconSysTray(const QIcon &Img);
    void TipSysTray(const QString &tip);
    void FinSysTray();

    bool activo() const { return m_activo; }
    QString tip() const { return m_tip; }
    QIcon icono() const { return m_icono; }

    // Turns one mouse message into its event. While an event's handler
    // runs, further messages are ignored.
    void recibir(int mensaje);

signals:
    void DblClick(int Button);
    void MouseDown(int Button);
    void MouseUp(int Button);

private:
    void actualizar();

    QSystemTrayIcon *m_icon = nullptr;
    QIcon m_icono;
    QString m_tip;
    bool m_activo = false;
    bool m_ocupado = false;
};
