/*
 * Gives the tests their surroundings: files in a temporary folder, the French texts, a run without
 * superuser rights, and boards and games built from short texts. TempFolder throws when it cannot
 * set up or open a file for writing, whereas PartieJouee reports a refused move as a test failure
 * and goes on.
 */
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Board.h"
#include "core/Game.h"
#include "core/Notation.h"

#include <gtest/gtest.h>

namespace velk {

const StringTable& TextesFrancais() {
    // Filled at the first call and kept until the program ends, so callers may hold the reference.
    static const StringTable textes = [] {
        StringTable t;
        LangueFR(t);
        return t;
    }();
    return textes;
}

std::optional<bool> SansDroitsSuperutilisateur(const std::function<bool()>& f) {
    if (geteuid() != 0) return f();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        // Groups go first and the user last: once the user is changed, the process may no longer
        // change its groups. Status 2 is kept for this failure.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        // _exit leaves without running the exit handlers and static destructors copied from the
        // parent.
        _exit(f() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

TempFolder::TempFolder() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
}

std::string TempFolder::Path(const std::string& name) const {
    return (dir_.path() + "/" + QString::fromStdString(name)).toStdString();
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    QFile f(QString::fromStdString(Path(name)));
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + name);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TempFolder::Read(const std::string& name) const {
    QFile f(QString::fromStdString(Path(name)));
    // A file that cannot be opened reads like an empty one; Exists tells them apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    return std::string(all.constData(), static_cast<std::size_t>(all.size()));
}

bool TempFolder::Exists(const std::string& name) const { return QFileInfo::exists(QString::fromStdString(Path(name))); }

Board BoardFromPicture(const std::string& picture) {
    Board b;
    // Gives the cells the picture does not draw, the border among them, their values.
    PosDepart(b);
    int row = 1;
    int col = 1;
    for (char ch : picture) {
        if (ch != '.' && ch != 'X' && ch != 'O') continue;
        if (row > 8) break;
        b[10 * row + col] = ch == 'X' ? kNoir : ch == 'O' ? kBlanc : kVide;
        if (++col > 8) {
            col = 1;
            ++row;
        }
    }
    return b;
}

CurrentGame PartieJouee(const std::string& texte) {
    CurrentGame g;
    g.NouvPartie(25);
    // Takes two characters at a time; an odd last one is ignored.
    for (std::size_t i = 0; i + 1 < texte.size(); i += 2) {
        const std::string t = texte.substr(i, 2);
        EXPECT_TRUE(g.JoueCoupPartie(t == "--" ? 0 : CaseDeTexte(t))) << "cannot play " << t << " in " << texte;
    }
    return g;
}

}  // namespace velk
