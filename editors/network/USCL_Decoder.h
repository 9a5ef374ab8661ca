#pragma once
// The model of an IEC 61850 server as its SCL file (ICD, CID, IID, SCD, SSD, SED) describes it:
// the first IED's logical devices, logical nodes, data objects with their sub data objects, data
// attributes with their basic data attributes, and the data sets with their resolved members and
// the GOOSE control blocks that publish them.
//
// A device is built completely by its construction and is read only afterwards (apart from the
// TreeNode links of the client window). It keeps copied strings only: the XML it was decoded
// from is gone when the construction returns.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvk {

// The largest SCL file that is read (substation files are much larger than project files).
inline constexpr std::size_t SCL_Max_File_Size = 512u * 1024u * 1024u;
// Templates nested deeper than this are not expanded (Decode_Warning says where).
inline constexpr int SCL_Max_Depth = 64;
// A device of more data objects and attributes than this is refused.
inline constexpr std::size_t SCL_Max_Objects = 2'000'000;
// A decoding takes at most SCL_Memory_Factor times the file's size and SCL_Memory_Allowance more
// (the bytes of the file, the documents of the parts it reads and the model); a file that would
// need more is refused before that memory is taken.
inline constexpr std::size_t SCL_Memory_Factor = 3;
inline constexpr std::size_t SCL_Memory_Allowance = 80u << 20;

class TIEC_DA {
public:
    std::string Reference;   // full object reference, e.g. IED1LD0/MMXU1.TotW.mag.f
    std::string FC;          // functional constraint
    std::string bType;       // basic type as written (FLOAT32, Struct, Enum ...)
    std::string Name;
    std::vector<std::unique_ptr<TIEC_DA>> List_DA;   // basic data attributes of a structure
    void* TreeNode = nullptr;

    bool Is_Leaf() const { return List_DA.empty(); }
    // Depth-first over the basic data attributes.
    TIEC_DA* Find_DA(std::string_view name) const;
    // The first leaf reached by always taking first entries (none when there are no members).
    TIEC_DA* Find_First_DA() const;
};

class TIEC_DO {
public:
    std::string Name;
    std::vector<std::unique_ptr<TIEC_DO>> List_DO;   // sub data objects
    std::vector<std::unique_ptr<TIEC_DA>> List_DA;   // data attributes
    void* TreeNode = nullptr;

    TIEC_DO* Find_DO(std::string_view name) const;
    // Over the attributes and their members; the sub data objects are not entered.
    TIEC_DA* Find_DA(std::string_view name) const;
    TIEC_DA* Find_First_DA() const;
};

class TIEC_DataSet {
public:
    std::string Name;
    std::string Reference;   // LD part + "/" + prefix + lnClass + inst + "." + Name
    std::string GooseName;   // the GOOSE control block of the same logical node that publishes it
    // The members in FCDA order (not owned: attributes of the same device; an FCDA that names
    // nothing of the device is held by Unresolved, with the FCDA's reference and an empty bType).
    std::vector<TIEC_DA*> List_DA;
    std::vector<std::unique_ptr<TIEC_DA>> Unresolved;
    // The reference in the form of older project files: LD part + "/" + lnClass + "." + Name.
    std::string Old_Reference;
    void* TreeNode = nullptr;
};

class TIEC_LN {
public:
    std::string lnClass, lnType, Prefix, Inst;
    std::vector<std::unique_ptr<TIEC_DO>> List_DO;
    std::vector<std::unique_ptr<TIEC_DataSet>> List_DataSet;
    void* TreeNode = nullptr;

    std::string Name() const { return Prefix + lnClass + Inst; }
    TIEC_DO* Find_DO(std::string_view name) const;
};

class TIEC_LDevice {
public:
    std::string Name;   // inst of the LDevice element
    std::vector<std::unique_ptr<TIEC_LN>> List_LN;
    void* TreeNode = nullptr;

    // The first logical node of that class, whatever its prefix and inst.
    TIEC_LN* Find_LN(std::string_view lnClass) const;
    // The logical node of exactly that prefix, class and instance.
    TIEC_LN* Find_LN(std::string_view prefix, std::string_view lnClass, std::string_view inst) const;
};

class TIEC_Device {
public:
    // Decodes the SCL file at path. A missing file gives an empty device with its FileName.
    // Throws Error with a clear text when the file cannot be read, is larger than
    // SCL_Max_File_Size, is not well-formed XML, describes more than maxObjects objects or would
    // take more memory than its size allows.
    explicit TIEC_Device(const std::filesystem::path& path, std::size_t maxObjects = SCL_Max_Objects);
    // Decodes the bytes of an SCL file (the buffer is used up); fileName only names the device.
    TIEC_Device(std::string bytes, std::string fileName, std::size_t maxObjects = SCL_Max_Objects);
    // An entry that stands for a file that could not be decoded: name and file as saved, and why.
    static std::unique_ptr<TIEC_Device> Undecoded(std::string name, std::string fileName, std::string reason);

    std::string Name;       // the IED's name
    std::string FileName;   // file name (without folder) of the SCL file
    std::vector<std::unique_ptr<TIEC_LDevice>> List_LDevice;
    std::string Decode_Error;   // not empty: the entry is kept for its file, which did not decode
    // Not empty: the file decoded, but types nested below SCL_Max_Depth, or naming themselves,
    // were not expanded; the text names how many objects were left without members and the first.
    std::string Decode_Warning;
    void* TreeNode = nullptr;

    TIEC_LDevice* Find_LDevice(std::string_view name) const;
    std::size_t Object_Count() const { return objects_; }

private:
    TIEC_Device() = default;
    void Decode_SCL_Bytes(std::string& bytes, std::size_t maxObjects);
    std::size_t objects_ = 0;
    friend class SCL_Decoder;
};

// The model as tab-separated lines: "LN <name>", "DA <Reference> <FC> <bType>" for every
// attribute and basic attribute, "DS <Reference> <GooseName>" and then "M <k> <Reference> <bType>"
// for each member k (from 1) of that data set.
std::vector<std::string> SCL_Model_Lines(const TIEC_Device& device);

}  // namespace tvk
