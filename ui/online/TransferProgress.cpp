#include "ui/online/TransferProgress.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <thread>

TransferProgress::TransferProgress(QWidget *parent, const TransferWords &words, bool finishCurrent)
    : QDialog(parent), m_words(words), m_stop(finishCurrent), m_label(new QLabel(this)),
      m_cancel(new QPushButton(words.cancel, this))
{
    setObjectName(QStringLiteral("TransferProgress"));
    setWindowTitle(words.title);
    setWindowModality(Qt::ApplicationModal); // the window paints, but takes no clicks meanwhile
    m_label->setObjectName(QStringLiteral("TransferLabel"));
    m_label->setWordWrap(true);
    m_label->setMinimumWidth(360);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0); // how long a transfer takes is not known beforehand
    bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("TransferCancel"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(bar);
    layout->addWidget(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &TransferProgress::requestStop);
}

void TransferProgress::reject()
{
    requestStop();
}

void TransferProgress::requestStop()
{
    m_stop.request();
    m_cancel->setEnabled(false);
    if (m_stop.finishCurrent())
        m_label->setText(m_words.stopping);
}

void TransferProgress::runOnWorker(const QString &label, const std::function<void()> &work)
{
    if (m_stop.requested())
        throw TransferCancelled(m_words.cancelled);
    m_label->setText(label);
    QEventLoop loop;
    bool over = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted, so the loop ends even when the work was over before it began.
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                over = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    if (!isVisible()) {
        // A quick transfer shows no dialog; until it shows, clicks and keys wait in the queue.
        QTimer::singleShot(kShowAfterMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!over)
            show();
    }
    if (!over)
        loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
