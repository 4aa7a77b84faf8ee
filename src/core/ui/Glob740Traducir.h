#pragma once
// Localisation of a window when it loads: every caption, tab caption,
// tool-bar caption and tool tip that reads "TXT" plus four digits becomes the
// string-table text of that number, and controls tagged "VISIBLE:" with a
// list of language codes are shown only in those languages.
//
// How the original control properties map onto Qt:
//   - window caption      windowTitle() of the window handed to TraducirForm
//                         (or of any top-level widget passed as a control);
//   - control caption     text() of QAbstractButton (push buttons, check
//                         boxes, option buttons, tool buttons) and QLabel,
//                         title() of QGroupBox (frames) and QMenu, text() of
//                         QAction (menu entries and tool-bar buttons);
//   - tab control         QTabWidget: its caption is the caption of its
//                         current tab, and it counts its tabs; localising it
//                         selects each tab in turn and leaves the last one
//                         selected, as the original tab control did, so a
//                         window that opens on another tab selects it after
//                         TraducirForm;
//   - tab strip           a free-standing QTabBar: its tabs are translated in
//                         place, the current tab does not change;
//   - tool bar            QToolBar: the captions of its actions;
//   - tag text            the dynamic property "Tag" (a QString);
//   - tool-tip text       toolTip();
//   - visibility          setVisible() of the widget or action; for a QMenu,
//                         of its entry in the parent menu (menuAction()).
// Qt's own inner widgets (object names starting "qt_") and tool buttons that
// only mirror an action are not controls of the window and are passed over.

#include <QString>

class QObject;
class QTabBar;
class QWidget;

namespace GLOB740 {

// Localises the window and all its controls, in the window's child order.
void TraducirForm(QWidget *Ventana);

// When Tag is a number tag, sets the control's caption to the entry's text
// (one final "'" removed), or "" when the entry is missing.
void TraducirCaption(const QString &Tag, QObject *Control);
// The same for tab Pestana of a tab strip.
void TraducirCaption(const QString &Tag, QTabBar *Barra, int Pestana);

// When Tag is a number tag, sets both the control's "Tag" property and its
// tool tip to the entry's text (one final "'" removed; "" when missing).
void TraducirToolTip(const QString &Tag, QObject *Control);

// When Tag is a visibility tag, shows the control only when the current
// language (Idioma) is listed, and replaces Tag by the item that ended the
// list ("" when the list ran out). Otherwise leaves both unchanged.
void VisiblePorIdioma(QString &Tag, QObject *Control);

// A caption as shown where no control takes its mnemonic: a single "&"
// dropped, "&&" shown as one "&". TraducirForm shows a label's caption this
// way when the label has no buddy (set buddies before localising).
QString TextoSinMnemonico(const QString &Caption);

// "TXT" plus exactly four digits, in any letter case: the entry number, or
// -1 when Tag is not a number tag.
int NumeroDeEtiqueta(const QString &Tag);

} // namespace GLOB740
