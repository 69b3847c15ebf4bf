#pragma once

#include "core/online/TransferStop.h"
#include "core/online/TransferWords.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QLabel;
class QPushButton;

// The modal dialog ("TransferProgress") over the window while network transfers run on a worker
// thread: it says what is being transferred and has a Cancel button, and the window keeps
// painting. One dialog serves a run of transfers, so it stays up between them; the caller waits
// for each transfer as if it ran on this thread, so everything around it keeps its order.
class TransferProgress : public QDialog {
    Q_OBJECT
public:
    // finishCurrent: Cancel lets the transfer in progress end while its bytes keep coming.
    TransferProgress(QWidget *parent, const TransferWords &words, bool finishCurrent = false);

    // Runs work(stop) on a worker thread and returns its result, or throws what it threw. Throws
    // TransferCancelled without starting once Cancel was pressed.
    template <typename Work> auto run(const QString &label, Work work)
    {
        using Result = decltype(work(m_stop));
        if constexpr (std::is_void_v<Result>) {
            runOnWorker(label, [&] { work(m_stop); });
        } else {
            std::optional<Result> result;
            runOnWorker(label, [&] { result.emplace(work(m_stop)); });
            return std::move(*result);
        }
    }

    bool stopRequested() const { return m_stop.requested(); }

    static constexpr int kShowAfterMs = 300; // a transfer shorter than this shows no dialog

protected:
    void reject() override; // Escape and the close button ask for a stop, as Cancel does

private:
    void runOnWorker(const QString &label, const std::function<void()> &work);
    void requestStop();

    const TransferWords &m_words;
    TransferStop m_stop;
    QLabel *m_label;
    QPushButton *m_cancel;
};
