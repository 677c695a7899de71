// Another workstation holding a record lock: a child process takes the lock and keeps it until released. The
// lock is another process's, as a real workstation's is: this process holds nothing, so it may ask the user
// whether to try again.
#pragma once

#include "archive/record_manager.h"

#include <QString>
#include <initializer_list>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace plimo::prova {

class BloccoAltrui {
public:
    // Locks record `nome` of the archive behind `handle` (open in this process) from a child process.
    BloccoAltrui(Handle handle, const QString& nome) {
        if (pipe(pronto_) != 0 || pipe(fine_) != 0) return;
        figlio_ = fork();
        if (figlio_ == 0) {
            const char preso = VmxLock(handle, nome) == 0 ? 1 : 0;
            (void)!write(pronto_[1], &preso, 1);
            char c = 0;
            (void)!read(fine_[0], &c, 1);
            _exit(0);  // the lock dies with the process
        }
        char preso = 0;
        preso_ = figlio_ > 0 && read(pronto_[0], &preso, 1) == 1 && preso == 1;
    }
    ~BloccoAltrui() { rilascia(); }
    BloccoAltrui(const BloccoAltrui&) = delete;
    BloccoAltrui& operator=(const BloccoAltrui&) = delete;

    bool preso() const { return preso_; }

    void rilascia() {
        if (figlio_ > 0) {
            (void)!write(fine_[1], "x", 1);
            waitpid(figlio_, nullptr, 0);
        }
        figlio_ = -1;
        preso_ = false;
        for (int* p : {pronto_, fine_})
            for (int i = 0; i < 2; ++i)
                if (p[i] >= 0) close(std::exchange(p[i], -1));
    }

private:
    int pronto_[2] = {-1, -1};
    int fine_[2] = {-1, -1};
    pid_t figlio_ = -1;
    bool preso_ = false;
};

}  // namespace plimo::prova
