#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

struct Platform;
class HttpClient;
class QWidget;

// The recipe exchange the online tabs talk to: its address (the build's default until the user
// sets another; empty when none is set) and what went wrong when it was last asked.
class ExchangeStatus : public QObject {
    Q_OBJECT
public:
    explicit ExchangeStatus(Platform &platform, QObject *parent = nullptr);

    QString address() const;
    bool isSet() const { return !address().isEmpty(); }
    void setAddress(const QString &address); // a new address has no problem yet
    QString problem() const { return m_problem; }

    // The catalogue list of the exchange, under a progress dialog; a failure is kept as the
    // exchange's problem and thrown on, a success clears it.
    QByteArray fetchCatalogue(QWidget *parent, HttpClient &http);

    // The address as the tabs use it: an http or https root ending with '/'; "example.org" is
    // taken as "http://example.org/". Empty stays empty. Throws Error for anything else.
    static QString normalised(const QString &typed);

Q_SIGNALS:
    void changed();

private:
    void setProblem(const QString &problem);

    Platform &m_platform;
    QString m_problem;
};
