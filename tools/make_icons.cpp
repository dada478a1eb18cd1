// make_icons DIR SIZE...: writes the program's icon, a corner of the board
// with a black and a white disc, as DIR/org.velk.velk.svg and as PNGs
// DIR/<size>/org.velk.velk.png for each size given (the build's one list). Both come from one list of shapes, so the
// pictures of every size are the same drawing.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kId = "org.velk.velk";
constexpr double kCote = 256;  // the drawing's own units

struct Forme {
    enum Genre { Rectangle, Disque } genre;
    double x, y, l, h;  // a disc: centre x, y and radius l
    const char* remplissage;
    const char* trait;  // none when empty
    double epaisseur;
};

// The board's frame along the top and the left, the green of the squares
// running out at the right and the bottom, the corner square and the one
// across from it holding a disc each.
const std::vector<Forme>& Formes() {
    static const std::vector<Forme> f = {
        {Forme::Rectangle, 0, 0, kCote, kCote, "#6b4423", "", 0},
        {Forme::Rectangle, 36, 36, kCote - 36, kCote - 36, "#1f8a45", "", 0},
        {Forme::Rectangle, 140, 36, 6, kCote - 36, "#0e5a2a", "", 0},
        {Forme::Rectangle, 36, 140, kCote - 36, 6, "#0e5a2a", "", 0},
        {Forme::Disque, 88, 88, 42, 0, "#141414", "#000000", 4},
        {Forme::Disque, 198, 198, 42, 0, "#f5f5f0", "#9a9a94", 4},
    };
    return f;
}

constexpr double kArrondi = 40;

QString Svg() {
    QString s = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                    "  <defs><clipPath id=\"coin\"><rect width=\"%1\" height=\"%1\" rx=\"%2\"/></clipPath></defs>\n"
                    "  <g clip-path=\"url(#coin)\">\n")
                    .arg(kCote)
                    .arg(kArrondi);
    for (const Forme& f : Formes()) {
        const QString trait =
            *f.trait ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(f.trait).arg(f.epaisseur) : QString();
        if (f.genre == Forme::Rectangle)
            s += QStringLiteral("    <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"%6/>\n")
                     .arg(f.x)
                     .arg(f.y)
                     .arg(f.l)
                     .arg(f.h)
                     .arg(f.remplissage)
                     .arg(trait);
        else
            s += QStringLiteral("    <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"%5/>\n")
                     .arg(f.x)
                     .arg(f.y)
                     .arg(f.l)
                     .arg(f.remplissage)
                     .arg(trait);
    }
    return s + "  </g>\n</svg>\n";
}

QImage Png(int taille) {
    QImage im(taille, taille, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / kCote, taille / kCote);
    QPainterPath coin;
    coin.addRoundedRect(0, 0, kCote, kCote, kArrondi, kArrondi);
    p.setClipPath(coin);
    for (const Forme& f : Formes()) {
        p.setBrush(QColor(f.remplissage));
        if (*f.trait)
            p.setPen(QPen(QColor(f.trait), f.epaisseur));
        else
            p.setPen(Qt::NoPen);
        if (f.genre == Forme::Rectangle)
            p.drawRect(QRectF(f.x, f.y, f.l, f.h));
        else
            p.drawEllipse(QPointF(f.x, f.y), f.l, f.l);
    }
    p.end();
    return im;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> tailles;
    for (int i = 2; i < argc; ++i) {
        const int t = std::atoi(argv[i]);
        if (t < 1 || t > 4096) {
            std::fprintf(stderr, "make_icons: %s is not a size\n", argv[i]);
            return 2;
        }
        tailles.push_back(t);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icons DIR SIZE...\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QFile svg(dir + "/" + kId + ".svg");
    if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly) || svg.write(Svg().toUtf8()) < 0) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (const int t : tailles) {
        const QString sous = dir + "/" + QString::number(t);
        const QString nom = sous + "/" + kId + ".png";
        if (!QDir().mkpath(sous) || !Png(t).save(nom, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(nom));
            return 1;
        }
    }
    return 0;
}
