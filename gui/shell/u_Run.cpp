/*
 * Draws a start-up progress bar in five steps and owns a timer that other windows share. FormShow
 * empties the bar and each EtapeSuiv adds a fifth; DebTimer and FinTimer run the timer, whose
 * ticks are offered to the callbacks in a fixed order.
 */
#include "u_Run.h"

#include <QLabel>
#include <QPainter>

#include "core/Text1252.h"
#include "gui/platform/PlatformForm.h"

namespace velk {

TfrmRun::TfrmRun(QWidget* parent) : QDialog(parent) {
    PrepareForm(*this, "frmRun", 257, 57);
    setWindowTitle(VersQString("Velk pour Windows"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pct_Run = Place(new PictureBox(this, 225, 25), 16, 16, 225, 25);
    pct_Run->setObjectName("pct_Run");
    l_Pct = Place(new QLabel(".", this), 109, 20, 39, 17);
    l_Pct->setObjectName("l_Pct");
    l_Pct->setAlignment(Qt::AlignCenter);
    l_Pct->setAttribute(Qt::WA_TranslucentBackground);
    tim_Run.setObjectName("tim_Run");
    // A coarse timer may fire a little early; a clock tick drops what is
    // below a whole second, so early ticks would stall the thinking clock.
    tim_Run.setTimerType(Qt::PreciseTimer);
    connect(&tim_Run, &QTimer::timeout, this, &TfrmRun::tim_RunTimer);
}

void TfrmRun::FormShow() {
    step_ = 0;
    Centre(*this);
    QPainter p(&pct_Run->image);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, pct_Run->image.width() - 1, pct_Run->image.height() - 1);
    pct_Run->Refresh();
}

void TfrmRun::EtapeSuiv() {
    ++step_;
    QPainter p(&pct_Run->image);
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 255, 255));
    // Step 2 on an image 225 wide fills 90 pixels and shows 40 %. A sixth step would pass the
    // right edge.
    const int w = step_ * pct_Run->image.width() / 5;
    p.drawRect(0, 0, w - 1, pct_Run->image.height() - 1);
    p.end();
    l_Pct->setText(QString::number(step_ * 20) + " %");
    pct_Run->Refresh();
    // Paints at once, without waiting for a return to the event loop.
    repaint();
}

void TfrmRun::DebTimer(int intervalMs) {
    tim_Run.setInterval(intervalMs);
    // A running timer already takes the new interval from setInterval.
    if (!tim_Run.isActive()) tim_Run.start();
}

void TfrmRun::FinTimer() { tim_Run.stop(); }

void TfrmRun::tim_RunTimer() {
    // An unset callback is skipped, as calling an empty std::function throws.
    if (animationTick && animationTick()) return;
    if (evaluationTick && evaluationTick()) return;
    if (mainClockTick) mainClockTick();
}

}  // namespace velk
