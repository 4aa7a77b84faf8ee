#pragma once
// The operator slots of a group as their window edits them: the items of
// the operator list, the reading of a chosen item, the check of the slots
// against OPERS and the writing of the slots into the group.

#include <QString>

#include <optional>
#include <vector>

class Grupo;

namespace OperadoresGrupo {

struct Item
{
    int codigo = 0;
    QString texto; // the code in four digits, two blanks, the name: "0012  ANA"
};

// Every operator of OPERS at RutaBD, in code order.
std::vector<Item> Lista();

// A slot as the window shows it.
struct Slot
{
    int codigo = 0; // 0: empty
    QString nombre;
    bool aprendiz = false;
};

// The chosen item's text: the code is the number at the start of the text
// up to its first blank (0 when there is none), the name the rest after the
// blanks that follow it.
Slot LeerItem(const QString &texto);

// The names of the codes in OPERS at RutaBD, in the order asked; none for a
// code no operator has.
std::vector<std::optional<QString>> Buscar(const std::vector<int> &codigos);

// Writes the slots into the group, slot i + 1 from filas[i], with the
// operator table open so the group takes their names; a group of type 2
// keeps no apprentice flags.
void Guardar(Grupo &gpo, const std::vector<Slot> &filas);

} // namespace OperadoresGrupo
