#pragma once

#include "core/serve/HouseholdServer.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"

#include <QByteArray>
#include <QMap>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

// One answer as it came over the wire.
struct HttpAnswer {
    int status = 0;                            // 0: the server closed the connection without answering
    QMultiMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const char *name) const { return headers.value(QByteArray(name)); }
};

// Sends raw bytes to 127.0.0.1:port and reads until the server closes the connection.
HttpAnswer sendRaw(quint16 port, const QByteArray &request, int waitMs = 5000);

// A real server on 127.0.0.1 and a free port, over a data folder with a few real-shaped recipes:
// a German one with a picture, an English soup, and one whose name is a script.
class ServeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HttpAnswer get(const QByteArray &target, bool withKey = true);
    HttpAnswer post(const QByteArray &target, const QByteArray &form, bool withKey = true,
                    const QByteArray &extraHeaders = {});
    QByteArray cookie() const { return "Cookie: saffin_key=" + m_server->key() + "\r\n"; }
    void addRecipe(const NewRecipe &recipe);
    // Every data file's bytes, to show that a refused request changed nothing.
    QMap<QString, QByteArray> folderBytes() const;

    TempDataDir m_dir;
    std::unique_ptr<RecipeStore> m_store; // holds the folder's lock, as the window would
    std::unique_ptr<HouseholdServer> m_server;
    quint16 m_port = 0;
};

inline const QByteArray kScriptName = "<script>alert(1)</script>";
