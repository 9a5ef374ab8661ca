#pragma once
// The tree of one decoded IEC 61850 device as the client window shows it, built level by level
// when a level is first asked for, so a device of many thousand attributes opens at once. Every
// node links back to its object and the object's TreeNode to its node.
#include "editors/network/USCL_Decoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvk {

enum class IEC_Node_Kind { Device, LDevice, LN, DO, DA, DataSet };

struct IEC_Tree_Node {
    IEC_Node_Kind Kind;
    void* Object;
    IEC_Tree_Node* Parent;
    int Row;                      // position among its parent's children
    bool Built = false;
    std::vector<std::unique_ptr<IEC_Tree_Node>> Children;

    // The node's text, image index (0 device ... 5 data set), whether it opens expanded, and
    // the colour of its text (0xRRGGBB): data objects blue, data sets green, the rest black.
    std::string Text() const;
    int Image() const { return static_cast<int>(Kind); }
    bool Expanded() const { return Kind == IEC_Node_Kind::Device || Kind == IEC_Node_Kind::LDevice || Kind == IEC_Node_Kind::LN; }
    std::uint32_t Color() const;
};

class IEC_Device_Tree {
public:
    explicit IEC_Device_Tree(TIEC_Device& device);
    IEC_Tree_Node* Root() { return &root_; }
    TIEC_Device& Device() const { return device_; }
    // The children of a node, made on first use.
    const std::vector<std::unique_ptr<IEC_Tree_Node>>& Children(IEC_Tree_Node* node);

private:
    TIEC_Device& device_;
    IEC_Tree_Node root_;
};

}  // namespace tvk
