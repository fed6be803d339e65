#pragma once

#include "repository/models/xmltv_records.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Reads an XMLTV guide that arrives in pieces (after XmltvDecompress) and hands over each
// channel and programme as soon as its end tag is in. It stands on libxml2's SAX push parser,
// the fastest of those measured on the same guide (bench_xml_parsers, docs/benchmarks.md). Only the element being read is kept,
// so a guide of a gigabyte reads in constant memory.
//
// It takes what guides in the wild write: channels before, between or after programmes,
// one line of any length, entities and CDATA, several titles and descriptions in other
// languages (the interface language's is taken, else the first), a missing `stop`, times
// without seconds or zone. A programme without a channel or a readable start is skipped and
// counted.
//
// It refuses, with XmltvError and at the piece that shows it: XML that is not well-formed,
// a document whose root is not <tv>, entity declarations (the "billion laughs" bomb and its
// kin: guides never declare any), nesting deeper than kMaxDepth, and a text, tag or
// attribute longer than kMaxTextBytes. finish() throws when the document never ended (a
// body cut short).
class XmltvReader
{
public:
    static constexpr int kMaxDepth = 32;
    // Descriptions are a few kilobytes; a text this long is not a guide's.
    static constexpr std::size_t kMaxTextBytes = 1024 * 1024;

    using OnChannel = std::function<void(XmltvChannel &&)>;
    using OnProgramme = std::function<void(XmltvProgramme &&)>;

    // `language`: the interface language's code ("en", "fr", ...).
    XmltvReader(QString language, OnChannel onChannel, OnProgramme onProgramme);
    ~XmltvReader();
    XmltvReader(const XmltvReader &) = delete;
    XmltvReader &operator=(const XmltvReader &) = delete;

    void feed(const char *data, std::size_t size);
    void finish();

    qint64 programmes() const;
    qint64 channels() const;
    qint64 skipped() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
