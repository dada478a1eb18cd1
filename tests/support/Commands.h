#pragma once
// A window's commands run the way the user runs them: a menu item found by
// its object name and triggered, a toolbar button found by its name and
// clicked. Either must exist and be within the user's reach (enabled, and
// every menu above the item enabled), or the calling test fails; so a
// command wired to the wrong handler shows in the test of its effect.
// For the form tests only (Qt Widgets).

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <string>

namespace velk {

namespace commandes {

// The action and the menus above it are all enabled.
inline bool Accessible(const QAction* a) {
    if (!a->isEnabled()) return false;
    for (const QObject* o : a->associatedObjects())
        if (const auto* menu = qobject_cast<const QMenu*>(o)) return Accessible(menu->menuAction());
    return true;  // on the menu bar
}

}  // namespace commandes

// Triggers the menu item `name` of the window.
inline void Commande(const QWidget& window, const std::string& name) {
    QAction* a = window.findChild<QAction*>(QString::fromStdString(name));
    ASSERT_NE(a, nullptr) << "no menu item " << name;
    ASSERT_TRUE(commandes::Accessible(a)) << "menu item " << name << " is disabled";
    a->trigger();
}

// The menu item `name` is out of the user's reach, and so is its toolbar
// button if it has one; both are tried all the same, so that the caller can
// check that they did nothing.
inline void CommandeHorsDePortee(const QWidget& window, const std::string& name) {
    QAction* a = window.findChild<QAction*>(QString::fromStdString(name));
    ASSERT_NE(a, nullptr) << "no menu item " << name;
    ASSERT_FALSE(commandes::Accessible(a)) << "menu item " << name << " is within reach";
    for (QObject* o : a->associatedObjects())
        if (auto* b = qobject_cast<QToolButton*>(o)) {
            ASSERT_FALSE(b->isEnabled()) << "the button of " << name << " is enabled";
            QTest::mouseClick(b, Qt::LeftButton);
        }
    a->trigger();
}

// Clicks the toolbar button `name` of the window.
inline void CliqueBouton(const QWidget& window, const std::string& name) {
    QToolButton* b = window.findChild<QToolButton*>(QString::fromStdString(name));
    ASSERT_NE(b, nullptr) << "no button " << name;
    ASSERT_TRUE(b->isEnabled()) << "button " << name << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace velk
