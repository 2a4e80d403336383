#pragma once

#include "data/fb/owned.h"

#include <QString>
#include <QVariant>

#include <firebird/Interface.h>

#include <map>
#include <string>
#include <vector>

// A connection straight through the engine's OO API, for the raw floors the program's
// figures stand beside: statements prepared once, rows read into the engine's own message
// layout, text blobs read whole. The transaction is the program's: read committed.
class RawConnection {
public:
    explicit RawConnection(const QString& databasePath);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Runs a statement with integer or text parameters and reads every row it gives,
    // with the text blobs in them; returns the rows read.
    int fetch(const char* sql, const QVariantList& parameters = {});
    void execute(const char* sql, const QVariantList& parameters = {});
    void commitRetaining();

private:
    struct Prepared {
        fb::Owned<Firebird::IStatement> statement;
        fb::Owned<Firebird::IMessageMetadata> in;
        fb::Owned<Firebird::IMessageMetadata> out;
        std::vector<unsigned char> inBuffer;
        std::vector<unsigned char> outBuffer;
    };

    Prepared& prepared(const char* sql, const QVariantList& parameters);
    void readBlobs(Prepared& p);

    fb::Owned<Firebird::IStatus> m_status;
    Firebird::ThrowStatusWrapper m_st;
    fb::Owned<Firebird::IAttachment> m_attachment;
    fb::Owned<Firebird::ITransaction> m_transaction;
    std::map<std::string, Prepared> m_statements;
    std::vector<char> m_blobBuffer;
};
