/*
 * Keeps a queue of writes and one long-lived thread that empties it from the front. Callers add
 * under the mutex and leave at once; the thread takes one item, runs it without the mutex, posts
 * its conclusion to the application object and then wakes the waiters. The queue, the running key
 * and the busy flag change only under that mutex, which is what lets a waiter decide that a key is
 * finished.
 */
#include "archive/scritture_in_sottofondo.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plimo {

namespace {

// The thread that calls it behind the windows for the processor: a write or its preparation that takes a moment
// more leaves every key quick.
void DietroLeFinestre() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10); }

class Scrittore {
public:
    static Scrittore& istanza() {
        static Scrittore scrittore;
        return scrittore;
    }

    // Setting the flag does not cut the queue short: lavora returns only once coda_ is empty, so
    // the join lasts until the last write given has run.
    ~Scrittore() {
        {
            std::lock_guard blocco(m_);
            fine_ = true;
        }
        daFare_.notify_all();
        if (filo_.joinable()) filo_.join();
    }

    void accoda(const QString& chiave, std::function<ConclusioneScrittura()> scrittura) {
        {
            std::lock_guard blocco(m_);
            // Only a waiting write can be replaced, since a running one has already left the
            // queue. The new one goes to the back: A, B and then A again leaves B, A.
            std::erase_if(coda_, [&](const Lavoro& l) { return l.chiave == chiave; });
            coda_.push_back({chiave, std::move(scrittura)});
            // The conclusions go to the program's events while it has them; the writes left end before the
            // program lets its events go.
            if (!programma_ && QCoreApplication::instance()) {
                programma_ = QCoreApplication::instance();
                qAddPostRoutine(&Scrittore::programmaFinito);
            }
            if (!filo_.joinable()) filo_ = std::thread([this] { lavora(); });
        }
        daFare_.notify_one();
    }

    void attendi(const QString* chiave) {
        std::unique_lock blocco(m_);
        fatto_.wait(blocco, [&] {
            // A null key asks for everything; occupato_ counts too, because the running write is
            // no longer in coda_.
            if (!chiave) return coda_.empty() && !occupato_;
            if (occupato_ && inCorso_ == *chiave) return false;
            for (const Lavoro& l : coda_)
                if (l.chiave == *chiave) return false;
            return true;
        });
    }

private:
    struct Lavoro {
        QString chiave;
        std::function<ConclusioneScrittura()> scrittura;
    };

    Scrittore() = default;

    static void programmaFinito() {
        Scrittore& s = istanza();
        s.attendi(nullptr);
        std::lock_guard blocco(s.m_);
        s.programma_ = nullptr;
    }

    void lavora() {
        DietroLeFinestre();
        for (;;) {
            Lavoro lavoro;
            {
                std::unique_lock blocco(m_);
                daFare_.wait(blocco, [&] { return fine_ || !coda_.empty(); });
                if (coda_.empty()) return;
                lavoro = std::move(coda_.front());
                coda_.pop_front();
                occupato_ = true;
                inCorso_ = lavoro.chiave;
            }
            // Run without the mutex, so that accoda need not wait for the disk.
            ConclusioneScrittura conclusione = lavoro.scrittura();
            {
                std::lock_guard blocco(m_);
                // Posted before occupato_ falls, so whoever returns from attendi finds the
                // conclusion already among the events; under the mutex, so programmaFinito cannot
                // clear programma_ between the test and the call.
                if (conclusione && programma_)
                    QMetaObject::invokeMethod(programma_, std::move(conclusione), Qt::QueuedConnection);
                occupato_ = false;
                inCorso_.clear();
            }
            fatto_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable daFare_;
    std::condition_variable fatto_;
    std::deque<Lavoro> coda_;
    bool occupato_ = false;
    QString inCorso_;
    bool fine_ = false;
    QCoreApplication* programma_ = nullptr;
    std::thread filo_;
};

}  // namespace

void ScriviInSottofondo(const QString& chiave, std::function<ConclusioneScrittura()> scrittura) {
    Scrittore::istanza().accoda(chiave, std::move(scrittura));
}

void AttendiScrittura(const QString& chiave) { Scrittore::istanza().attendi(&chiave); }

void AttendiScritture() { Scrittore::istanza().attendi(nullptr); }

void LavoraInSottofondo(std::function<void()> lavoro) {
    std::thread([lavoro = std::move(lavoro)] {
        DietroLeFinestre();
        lavoro();
    }).detach();
}

}  // namespace plimo
