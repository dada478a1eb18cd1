#pragma once
// A modal window that nobody closes fails the running test instead of
// hanging it: the window that stays up longer than the test's own
// handlers need (the QTimer::singleShot that each test schedules to answer
// the dialog it opens) is named in a failure and closed, and the test goes
// on. For the form tests only (Qt Widgets).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>

namespace velk {

class GardeModale {
public:
    using Horloge = std::function<std::chrono::steady_clock::time_point()>;

    // Looks every 100 ms once started.
    explicit GardeModale(
        std::chrono::milliseconds delai = std::chrono::seconds(5),
        Horloge horloge = [] { return std::chrono::steady_clock::now(); })
        : delai_(delai), horloge_(std::move(horloge)) {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Surveille(); });
    }
    void Demarre() { timer_.start(); }

    // One look at the modal window on top.
    void Surveille() {
        QWidget* w = QApplication::activeModalWidget();
        const auto maintenant = horloge_();
        if (w != vue_) {
            vue_ = w;
            depuis_ = maintenant;
            return;
        }
        if (!w || maintenant - depuis_ < delai_) return;
        ADD_FAILURE() << "a modal window the test did not close: " << Decrit(*w);
        vue_ = nullptr;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    static std::string Decrit(const QWidget& w) {
        return w.objectName().toStdString() + " (" + w.metaObject()->className() + ", \"" +
               w.windowTitle().toStdString() + "\")";
    }

private:
    QTimer timer_;
    std::chrono::milliseconds delai_;
    Horloge horloge_;
    QPointer<QWidget> vue_;
    std::chrono::steady_clock::time_point depuis_{};
};

}  // namespace velk
