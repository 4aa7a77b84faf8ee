#pragma once
// An order of three lines as a TORVA station sends it: two characters
// before the lines, then per line the PLU (4), the weight in grams (8) and
// the units (8). PLU 101: 1,500 g; PLU 102: 4 units; PLU 103: 250 g, 1 unit.

#include <QByteArray>

inline const QByteArray kTresLineasPedido = "xx"
                                            "0101"
                                            "00001500"
                                            "00000000"
                                            "0102"
                                            "00000000"
                                            "00000004"
                                            "0103"
                                            "00000250"
                                            "00000001";
