#include "ListesNoms.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace velk {

namespace {

// The height is the delegate's, not each item's: a size hint set on an
// item is one more change signalled per row.
class LigneFixe : public QStyledItemDelegate {
public:
    LigneFixe(QObject* parent, int hauteur) : QStyledItemDelegate(parent), hauteur_(hauteur) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), hauteur_};
    }

private:
    int hauteur_;
};

}  // namespace

void HauteurDeLigne(QListWidget& l, int hauteur) {
    l.setUniformItemSizes(true);
    l.setItemDelegate(new LigneFixe(&l, hauteur));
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
