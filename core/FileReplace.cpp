#include "FileReplace.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

namespace {

class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int Fd() const { return fd_; }
    // Closes and gives the result: a network disk may report a failed write only now.
    int Ferme() {
        const int r = close(fd_);
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

const Ecriture kReussie{};

// Every byte at `debut` and on, through pwrite; 0 or the errno of the failure.
int EcritA(int fd, const char* data, std::size_t taille, off_t debut) {
    while (taille > 0) {
        const ssize_t n = pwrite(fd, data, taille, debut);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        data += n;
        taille -= static_cast<std::size_t>(n);
        debut += n;
    }
    return 0;
}

std::string Dossier(const std::string& path) {
    const auto sep = path.rfind('/');
    if (sep == std::string::npos) return ".";
    return sep == 0 ? "/" : path.substr(0, sep);
}

// Where a link points: a link in the program's folder stays a link, and its
// target gets the bytes, also a target not made yet.
std::string Cible(const std::string& path) {
    std::string p = path;
    for (int saut = 0; saut < 40; ++saut) {
        struct stat st {};
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        if (char resolu[PATH_MAX]; realpath(p.c_str(), resolu) != nullptr) return resolu;
        if (errno != ENOENT) return p;
        // A link to nothing yet: one step along it, from the link's folder.
        char lien[PATH_MAX];
        const ssize_t n = readlink(p.c_str(), lien, sizeof lien);
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof lien)) return p;
        const std::string suite(lien, static_cast<std::size_t>(n));
        p = suite[0] == '/' ? suite : Dossier(p) + "/" + suite;
    }
    return p;
}

// A new file beside `cible`, with the permissions a new file gets; -1 and errno when the folder takes none.
int CreeTemporaire(const std::string& cible, std::string& nom) {
    std::random_device alea;
    for (int essai = 0; essai < 100; ++essai) {
        nom = cible + ".velk-" + std::to_string(getpid()) + "-" + std::to_string(alea() % 1000000);
        const int fd = open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Zeros from the old end to the new one, flushed: the blocks a disk without
// reservation gives only to written bytes.
int ReserveParZeros(int fd, off_t ancienne, off_t nouvelle) {
    const std::string zeros(64 * 1024, '\0');
    for (off_t at = ancienne; at < nouvelle;) {
        const auto n = static_cast<std::size_t>(std::min<off_t>(nouvelle - at, static_cast<off_t>(zeros.size())));
        if (const int e = EcritA(fd, zeros.data(), n, at)) return e;
        at += static_cast<off_t>(n);
    }
    return fsync(fd) == 0 ? 0 : errno;
}

// The file overwritten where it lies. When it grows, its new length is
// reserved first: a reservation that fails gives the file back its old
// length, and its bytes were never touched.
Ecriture EcritSurPlace(const std::string& cible, const std::string& bytes) {
    Descripteur f(open(cible.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (f.Fd() < 0) return EchecSysteme(errno);
    struct stat st {};
    if (fstat(f.Fd(), &st) != 0) return EchecSysteme(errno);
    if (!S_ISREG(st.st_mode)) return EchecSysteme(EINVAL);
    const off_t ancienne = st.st_size;
    const auto nouvelle = static_cast<off_t>(bytes.size());
    if (nouvelle > ancienne) {
        int e = EINTR;
        // A long reservation may be stopped by a signal; what it reserved stays, the rest is asked again.
        while (e == EINTR) e = posix_fallocate(f.Fd(), 0, nouvelle);
        // A disk that reserves nothing (EINVAL from an older system) takes written zeros instead.
        if (e == EOPNOTSUPP || e == EINVAL || e == ENOSYS) e = ReserveParZeros(f.Fd(), ancienne, nouvelle);
        if (e != 0) {
            // A reservation may stop half done: the old length is given back,
            // and only then, so that a file left alone keeps its time too.
            if (struct stat apres{}; fstat(f.Fd(), &apres) != 0 || apres.st_size != ancienne)
                if (ftruncate(f.Fd(), ancienne) == 0) fsync(f.Fd());
            return EchecSysteme(e);
        }
    }
    if (const int e = EcritA(f.Fd(), bytes.data(), bytes.size(), 0)) return EchecSysteme(e);
    if (ftruncate(f.Fd(), nouvelle) != 0) return EchecSysteme(errno);
    if (fsync(f.Fd()) != 0) return EchecSysteme(errno);
    if (f.Ferme() != 0) return EchecSysteme(errno);
    return kReussie;
}

// The bytes in a new file beside the old one, flushed, then renamed over it.
// `dossierFerme` tells that the folder took no new file, when it did not.
Ecriture EcritParTemporaire(const std::string& cible, const std::string& bytes, bool& dossierFerme) {
    dossierFerme = false;
    std::string nom;
    Descripteur f(CreeTemporaire(cible, nom));
    if (f.Fd() < 0) {
        dossierFerme = errno == EACCES || errno == EPERM || errno == EROFS;
        return EchecSysteme(errno);
    }
    const auto abandonne = [&](int e) {
        unlink(nom.c_str());
        return EchecSysteme(e);
    };
    // The new file keeps the old one's permissions and, where the system allows, its owner.
    if (struct stat st{}; stat(cible.c_str(), &st) == 0) {
        [[maybe_unused]] const int droits = fchmod(f.Fd(), st.st_mode & 07777);
        [[maybe_unused]] const int proprietaire = fchown(f.Fd(), st.st_uid, st.st_gid);
    }
    if (const int e = EcritA(f.Fd(), bytes.data(), bytes.size(), 0)) return abandonne(e);
    if (fsync(f.Fd()) != 0) return abandonne(errno);
    if (f.Ferme() != 0) return abandonne(errno);
    if (rename(nom.c_str(), cible.c_str()) != 0) return abandonne(errno);
    // The new name on the disk too; the file is already replaced, so a
    // folder that cannot be flushed is no failure.
    if (const int d = open(Dossier(cible).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        fsync(d);
        close(d);
    }
    return kReussie;
}

}  // namespace

Ecriture EchecSysteme(int erreur) {
    switch (erreur) {
        case 0: return kReussie;
        case ENOSPC:
        case EDQUOT: return {RaisonRefus::DisquePlein, erreur};
        case EFBIG: return {RaisonRefus::TropGrand, erreur};
        case EACCES:
        case EPERM: return {RaisonRefus::Permission, erreur};
        case EROFS: return {RaisonRefus::LectureSeule, erreur};
        case EISDIR: return {RaisonRefus::Dossier, erreur};
        default: return {RaisonRefus::Autre, erreur};
    }
}

Ecriture RemplaceFichier(const std::string& path, const std::string& bytes, bool surPlace) {
    const std::string cible = Cible(path);
    if (!surPlace) {
        bool dossierFerme = false;
        const Ecriture e = EcritParTemporaire(cible, bytes, dossierFerme);
        if (e || !dossierFerme) return e;
        // A folder that takes no new file: the file itself, if it is there and writable.
        if (access(cible.c_str(), F_OK) != 0) return e;
    }
    return EcritSurPlace(cible, bytes);
}

std::string LignesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace velk
