#pragma once
// Where the channel dialogs open: over their opener, left at the opener's
// left plus a third of its width, centred on its height, and moved back
// inside the screen when they would pass its right or bottom edge.

class QWidget;

void ColocarSobre(QWidget *ventana, const QWidget *opener);
