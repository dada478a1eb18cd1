#pragma once
// The form: the help file shown in the program's language, at the section
// of the window from which F1 was pressed.

#include <QDialog>

#include <string>

class QTextBrowser;

namespace velk {

class Velk;

class TfrmHlp : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHlp(Velk& velk, QWidget* parent = nullptr);

    // Shows the guide at the section of a help context number (its top for
    // 0); modal above a modal dialog, so that the dialog's user can read it.
    // False, nothing shown, when there is no help file.
    bool Montre(int contexte);
    // An open guide shows the same section in the language now chosen.
    void Traduit();

    const std::string& Ancre() const { return ancre_; }

    QTextBrowser* txt_Aide;

private:
    // The guide of the program's language from the help file's text, at that section.
    void Charge(const std::string& fichier, int contexte);

    Velk& velk_;
    std::string ancre_;
    int contexte_ = 0;
};

}  // namespace velk
