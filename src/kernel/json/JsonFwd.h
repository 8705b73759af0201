#pragma once
// The JSON service by name only, for the headers that hold a pointer or a
// reference to it: the files that read or write through it include
// kernel/json/IJsonSystem.h (and its codecs) themselves.
namespace kernel {

class IJsonSystem;
class JsonSystem;
class JsonModelRef;
class JsonStatus;

}  // namespace kernel
