#pragma once

#include <stdexcept>

// A guide body that cannot be read: broken compression, XML that is not well-formed or not
// a guide, or past one of the reader's bounds. The message says which, never an address.
class XmltvError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
