// Writes the font file LBLFNT.BIN from the built-in glyph table, so that the
// program's label editor reads exactly the glyphs the text control draws.
// Usage: lblfntbin <HFnt.txt> <LBLFNT.BIN>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// The table is checked in full before anything is written, so a refused table leaves an existing
// font file as it was. The status is 2 for wrong usage, 1 for a reported failure and 0 on success.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: lblfntbin <table> <font file>\n";
        return 2;
    }
    // Bytes per glyph of fonts 0 to 4; 131 * (7 + 12 + 18 + 18 + 23) gives the 10218 bytes of
    // LargoFichero.
    const int alto[5] = {7, 12, 18, 18, 23};
    std::vector<std::string> registro(5 * 131);
    std::ifstream tabla(argv[1]);
    if (!tabla) {
        std::cerr << "lblfntbin: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string linea;
    int lineas = 0;
    while (std::getline(tabla, linea)) {
        if (linea.empty() || linea[0] == '#')
            continue;
        std::istringstream campos(linea);
        int fnt = -1, codigo = -1;
        std::string hex;
        campos >> fnt >> codigo >> hex;
        const int c = codigo - 32;
        // The range tests must come first, since alto and registro are then indexed with fnt and
        // c. A slot already filled means a repeated glyph, so 655 accepted lines fill every slot.
        if (fnt < 0 || fnt > 4 || c < 0 || c > 130 || hex.size() != std::size_t(2 * alto[fnt]) ||
            !registro[fnt * 131 + c].empty()) {
            std::cerr << "lblfntbin: bad line: " << linea << "\n";
            return 1;
        }
        std::string bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2)
            bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
        registro[fnt * 131 + c] = bytes;
        ++lineas;
    }
    if (lineas != 5 * 131) {
        std::cerr << "lblfntbin: the table holds " << lineas << " glyphs, not 655\n";
        return 1;
    }
    // The font file's own name is touched only by the rename, after the inner block has closed the
    // stream.
    const std::string tmp = std::string(argv[2]) + ".tmp";
    {
        std::ofstream salida(tmp, std::ios::binary | std::ios::trunc);
        for (const std::string &r : registro)
            salida.write(r.data(), std::streamsize(r.size()));
        if (!salida) {
            std::cerr << "lblfntbin: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::cerr << "lblfntbin: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
