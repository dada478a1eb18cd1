#pragma once
// The form: the print page. It is composed on the screen from the current
// game each time it is shown, then printed as the image of its client area.

#include <QDialog>
#include <QImage>

class QLabel;
class QPagedPaintDevice;

namespace velk {

class Velk;
class PictureBox;

class TfrmImp : public QDialog {
    Q_OBJECT
public:
    TfrmImp(Velk& velk, QWidget* parent = nullptr);

    // Paints every picture of the page from the current game and the date.
    void FormShow();
    // The client area as it stands, 599 x 346 pixels.
    QImage Page();
    // Prints the page at the top left of the first page of the device, at
    // its size in inches; false when the device cannot be painted on.
    bool Imprime(QPagedPaintDevice& device);
    // The printer the page goes to by name; empty for the system's default one.
    QString imprimante;

    QWidget* shp_Cadre;
    PictureBox* pct_Col;
    PictureBox* pct_Lig;
    PictureBox* pct_Oth;
    QLabel* l_Date;
    PictureBox* pct_Inf;
    PictureBox* pct_Pos;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    // The page cannot be closed while its caption marks a print in progress.
    void closeEvent(QCloseEvent* e) override;

private:
    Velk& velk_;
};

}  // namespace velk
