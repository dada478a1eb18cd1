#pragma once
// The progress window of start-up, and the owner of the program's one timer.

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;

namespace velk {

class PictureBox;

class TfrmRun : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRun(QWidget* parent = nullptr);

    void FormShow();
    void EtapeSuiv();
    int Etape() const { return step_; }

    void DebTimer(int intervalMs);
    void FinTimer();
    bool TimerActif() const { return tim_Run.isActive(); }
    // The timer's event: the first of these that wants the tick takes it.
    std::function<bool()> animationTick;   // about box
    std::function<bool()> evaluationTick;  // evaluation dialog
    std::function<void()> mainClockTick;   // main window's thinking clock
    void tim_RunTimer();

    PictureBox* pct_Run;
    QLabel* l_Pct;
    QTimer tim_Run;

private:
    int step_ = 0;
};

}  // namespace velk
