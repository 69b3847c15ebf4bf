/*
 * Keeps the exchange address in the shared Platform's serverRoot, so every reader of that field
 * sees a change at once, and keeps the last failure text next to it. setAddress clears the problem
 * and always signals; setProblem signals only when the text differs. fetchCatalogue records the
 * outcome of each fetch. normalised turns typed text into a root URL or throws.
 */
#include "ui/online/ExchangeStatus.h"

#include "core/common/Error.h"
#include "core/online/TransferStop.h"
#include "ui/common/Platform.h"
#include "ui/online/CatalogueFetch.h"

#include <QCoreApplication>
#include <QUrl>

ExchangeStatus::ExchangeStatus(Platform &platform, QObject *parent) : QObject(parent), m_platform(platform) {}

QString ExchangeStatus::address() const
{
    return m_platform.serverRoot;
}

void ExchangeStatus::setAddress(const QString &address)
{
    m_platform.serverRoot = address;
    m_problem.clear();
    Q_EMIT changed();
}

void ExchangeStatus::setProblem(const QString &problem)
{
    // Repeated identical outcomes, such as two successful fetches in a row, emit nothing.
    if (problem == m_problem)
        return;
    m_problem = problem;
    Q_EMIT changed();
}

QByteArray ExchangeStatus::fetchCatalogue(QWidget *parent, HttpClient &http)
{
    try {
        QByteArray reply = fetchCatalogueList(parent, http, address());
        setProblem({});
        return reply;
    } catch (const TransferCancelled &) {
        throw; // the user stopped it: that says nothing about the exchange
    } catch (const Error &error) {
        setProblem(error.text());
        throw;
    }
}

QString ExchangeStatus::normalised(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return text;
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    if (!text.endsWith(QLatin1Char('/')))
        text.append(QLatin1Char('/'));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.hasQuery() ||
        url.hasFragment())
        throw Error(QCoreApplication::translate(
                        "ExchangeStatus",
                        "\"%1\" is no web address of a recipe exchange. An address "
                        "looks like http://192.168.1.20:8765/ or https://recipes.example.org/.")
                        .arg(typed.trimmed()));
    return text;
}
