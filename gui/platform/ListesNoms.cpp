#include "ListesNoms.h"

#include <QListWidget>

#include "gui/platform/PlatformForm.h"

namespace velk {

void HauteurDeLigne(QListWidget& l, int hauteur) {
    l.setUniformItemSizes(true);
    l.setItemDelegate(new LignesFixes(&l, hauteur));
}

void RemplitNoms(QListWidget& l, const QStringList& noms) {
    // Items made one by one with the list as their parent are looked for in
    // the whole list as they are made: a quadratic fill. addItems inserts
    // every row at once.
    l.setUpdatesEnabled(false);
    l.clear();
    l.addItems(noms);
    l.setUpdatesEnabled(true);
}

}  // namespace velk
