#pragma once
// The name lists of the database dialogs, which may hold every name of a
// names file (hundreds of thousands): rows of a fixed height, filled in one
// go.

#include <QStringList>

class QListWidget;

namespace velk {

// Every row of the list `hauteur` pixels high.
void HauteurDeLigne(QListWidget& l, int hauteur);

// Empties the list and gives it these names, in this order, nothing
// selected.
void RemplitNoms(QListWidget& l, const QStringList& noms);

}  // namespace velk
