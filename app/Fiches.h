#pragma once
// The sixteen forms of the program, created once in their order and kept
// until the end.

#include <memory>

namespace velk {

class Velk;
class TfrmOth;
class TfrmRun;
class TfrmAna;
class TfrmCfg;
class TfrmCpw;
class TfrmDgr;
class TfrmEvl;
class TfrmExp;
class TfrmGet;
class TfrmImp;
class TfrmJou;
class TfrmList;
class TfrmLoad;
class TfrmPos;
class TfrmRev;
class TfrmSta;
class TfrmStk;
class TfrmHlp;

class Fiches {
public:
    explicit Fiches(Velk& velk);
    ~Fiches();
    Fiches(const Fiches&) = delete;
    Fiches& operator=(const Fiches&) = delete;

    std::unique_ptr<TfrmOth> frmOth;
    std::unique_ptr<TfrmRun> frmRun;
    std::unique_ptr<TfrmAna> frmAna;
    std::unique_ptr<TfrmCfg> frmCfg;
    std::unique_ptr<TfrmCpw> frmCpw;
    std::unique_ptr<TfrmDgr> frmDgr;
    std::unique_ptr<TfrmEvl> frmEvl;
    std::unique_ptr<TfrmExp> frmExp;
    std::unique_ptr<TfrmGet> frmGet;
    std::unique_ptr<TfrmImp> frmImp;
    std::unique_ptr<TfrmJou> frmJou;
    std::unique_ptr<TfrmList> frmList;
    std::unique_ptr<TfrmLoad> frmLoad;
    std::unique_ptr<TfrmPos> frmPos;
    std::unique_ptr<TfrmSta> frmSta;
    std::unique_ptr<TfrmStk> frmStk;
    std::unique_ptr<TfrmHlp> frmHlp;  // the help window, shown from F1
    std::unique_ptr<TfrmRev> frmRev;  // the game review, not modal
};

}  // namespace velk
