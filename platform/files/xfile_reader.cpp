// The .x text reader: a tokeniser, a parser into a tree of data objects that keeps each object's values in
// file order (separators dropped, which is what makes `;;` and trailing commas harmless), and the reading
// of the templates the game's models use from that tree. Numbers are kept as text until a template asks
// for a float or a count, and are converted with from_chars, so the locale never changes a value.
#include "platform/files/xfile_reader.h"

#include <charconv>
#include <map>

#include "platform/files/regular_file.h"

namespace {

// ParseObject calls itself for each nested object, so this bound keeps a file from using up the
// stack. Top objects have depth 0: 64 levels are read and the 65th is refused. Visit, which walks
// the same tree, is bounded with it.
constexpr int kMaxNesting = 64;
// The battlefield, the largest model, is 2 MB of text; thirty times that is no model of this game.
constexpr std::size_t MAX_XFILE_BYTES = std::size_t{64} << 20;

// Separator stands for any of `,` `;` `[` `]`. Stray is a character that starts no token, or a
// quote that is never closed; the parser refuses it except inside a template, which is skipped
// unread.
enum class Tok { End, Ident, Number, String, Guid, LBrace, RBrace, Separator, Stray };

// `text` is a view into the file's text, not a copy, so a token is good only while that text
// lives. Strings and GUIDs come without their delimiters.
struct Token {
    Tok kind = Tok::End;
    std::string_view text;
    int line = 0;
};

// Plain ASCII classes (the <cctype> ones consult the locale, byte by byte, and dominate a 2 MB terrain).
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsAlpha(unsigned char c) {
    // Setting bit 0x20 folds upper case onto lower case, so one range covers both. The neighbours
    // stay out: '@' becomes 0x60, just below 'a', and '[' becomes 0x7b, just above 'z'.
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}
bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsIdentStart(unsigned char c) {
    // Bytes from 0x80 up count as letters, so a name outside ASCII stays one token whatever its
    // encoding.
    return IsAlpha(c) || c == '_' || c >= 0x80;
}
bool IsIdentChar(unsigned char c) {
    return IsIdentStart(c) || IsDigit(c) || c == '-' || c == '.';
}
bool IsNumberChar(unsigned char c) {
    // This only gathers a run of characters and does not check its form: "1-2" is one Number token
    // here, and is refused when Values converts it.
    return IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
}

class Lexer {
public:
    // `text` is the whole file and `start` the offset just past the header, so Position() counts
    // from the file's beginning and lines count from 1.
    Lexer(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

    // Tokens are handed out one by one with no way back. At the end of the text it returns End,
    // and does so again on further calls. Names are tried before numbers, so a word starting with
    // 'e' is a name although 'e' is also a number character.
    Token Next() {
        SkipBlanks();
        Token t;
        t.line = line_;
        if (pos_ >= text_.size()) return t;
        std::size_t start = pos_;
        unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (c == '{' || c == '}' || c == ',' || c == ';' || c == '[' || c == ']') {
            ++pos_;
            t.kind = c == '{' ? Tok::LBrace : c == '}' ? Tok::RBrace : Tok::Separator;
        } else if (c == '"') {
            return Quoted(t, '"', Tok::String);
        } else if (c == '<') {
            return Quoted(t, '>', Tok::Guid);
        } else if (IsIdentStart(c)) {
            while (pos_ < text_.size() && IsIdentChar(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            t.kind = Tok::Ident;
        } else if (IsNumberChar(c)) {
            while (pos_ < text_.size() && IsNumberChar(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            t.kind = Tok::Number;
            // Some exporters write names that start with a digit ("1_Hull"): such a token is a name.
            if (pos_ < text_.size() && IsIdentStart(static_cast<unsigned char>(text_[pos_]))) {
                while (pos_ < text_.size() && IsIdentChar(static_cast<unsigned char>(text_[pos_]))) ++pos_;
                t.kind = Tok::Ident;
            }
        } else {
            ++pos_;
            t.kind = Tok::Stray;
        }
        t.text = text_.substr(start, pos_ - start);
        return t;
    }

    // Where the next token would start: just past the last one returned.
    std::size_t Position() const { return pos_; }

private:
    // The newline that ends a comment is left for the next turn of the loop, which counts it. A
    // single '/' is no comment and becomes a Stray token.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (IsBlank(static_cast<unsigned char>(c))) {
                ++pos_;
            } else if (c == '#' || (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else {
                return;
            }
        }
    }

    // A string or GUID: the text between the delimiters; an unclosed one ends the file as a stray token.
    Token Quoted(Token t, char close, Tok kind) {
        std::size_t end = text_.find(close, pos_ + 1);
        if (end == std::string_view::npos) {
            pos_ = text_.size();
            t.kind = Tok::Stray;
            return t;
        }
        t.kind = kind;
        t.text = text_.substr(pos_ + 1, end - pos_ - 1);
        // A quoted text may run over several lines, and SkipBlanks never sees the newlines inside
        // it, so they are counted here. The token itself keeps the line of its opening quote.
        // There are no escapes: a backslash in a file name is an ordinary character.
        for (char c : t.text) line_ += c == '\n';
        pos_ = end + 1;
        return t;
    }

    std::string_view text_;
    std::size_t pos_;
    int line_ = 1;
};

// One data object of the file: `Type [Name] { values and nested objects }`, or a reference `{ Name }`.
struct XNode {
    // The views point into the file's text, so the tree must not outlive it. A reference fills
    // only `name`, `reference` and `line`.
    std::string_view type;
    std::string_view name;
    bool reference = false;
    int line = 0;
    std::size_t bytes = 0; // the object's length in the file, from its type name to its closing brace
    // Only the object's own values are here; those of nested objects go to the children. A Mesh
    // therefore has its positions followed by its faces, with no normals or texture coordinates in
    // between, wherever its children stand.
    std::vector<std::string_view> numbers;
    std::vector<std::string_view> strings;
    std::vector<XNode> children;
};

// Template names compared without regard to ASCII case, as exporters do not agree on "TextureFileName".
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // The letter test is needed because other characters also differ only in bit 0x20, such as
        // '@' and '`'. Testing `x` is enough: if the folded bytes agree, `y` is the same letter.
        if (x != y && !(IsAlpha(x) && (x | 0x20) == (y | 0x20))) return false;
    }
    return true;
}

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// A recursive descent parser that never looks back: whoever has read an object's type name passes
// that token on to ParseObject. The first failure writes `error_`, and each caller then returns
// false at once, so the message stays that of the innermost problem.
class Parser {
public:
    Parser(std::string_view text, std::size_t start, std::string& error)
        : text_(text), lex_(text, start), error_(error) {}

    bool ParseFile(std::vector<XNode>& top) {
        for (;;) {
            Token t = lex_.Next();
            if (t.kind == Tok::End) return true;
            if (t.kind == Tok::Separator) continue;
            if (t.kind != Tok::Ident) return Fail(t.line, "unexpected '" + std::string(t.text) + "'");
            if (t.text == "template") {
                if (!SkipTemplate(t)) return false;
                continue;
            }
            // The reference to the new element stays valid during the call, since ParseObject adds
            // only to that node's own children and never to `top`.
            top.emplace_back();
            if (!ParseObject(t, top.back(), 0)) return false;
        }
    }

private:
    bool Fail(int line, const std::string& what) {
        error_ = LineError(line, what);
        return false;
    }

    // Template definitions are passed over by counting braces, as the layouts in use are built
    // into SceneReader. The depth is 1 after the first '{', and the '}' that brings it back to 0
    // ends the template. When none does, the error names the line where the template began.
    bool SkipTemplate(const Token& keyword) {
        int depth = 0;
        for (;;) {
            Token t = lex_.Next();
            if (t.kind == Tok::End) return Fail(keyword.line, "unexpected end of file in a template");
            if (t.kind == Tok::LBrace) ++depth;
            if (t.kind == Tok::RBrace && --depth == 0) return true;
        }
    }

    // The type name has already been read. A name and a GUID may follow, each optional but in that
    // order, so `Mesh {` and `Mesh Hull {` are both accepted.
    bool ParseObject(const Token& type, XNode& node, int depth) {
        if (depth >= kMaxNesting) return Fail(type.line, "data objects nested too deeply");
        node.type = type.text;
        node.line = type.line;
        Token t = lex_.Next();
        if (t.kind == Tok::Ident) {
            node.name = t.text;
            t = lex_.Next();
        }
        if (t.kind == Tok::Guid) t = lex_.Next();
        if (t.kind != Tok::LBrace) return Fail(t.line, "expected '{' after " + std::string(type.text));
        if (!ParseBody(node, depth)) return false;
        // The type's view lies in the same buffer as `text_`, so the pointer difference is its
        // offset in the file. For `Mesh {}` at offset 100 the position is now 107 and the length
        // 7. It must be taken after ParseBody, which has consumed the closing brace.
        node.bytes = lex_.Position() - static_cast<std::size_t>(type.text.data() - text_.data());
        return true;
    }

    // Entered just after the '{' and left just after the matching '}'. Numbers and strings are
    // collected without regard to the separators between them, so their meaning rests on order
    // alone.
    bool ParseBody(XNode& node, int depth) {
        for (;;) {
            Token t = lex_.Next();
            switch (t.kind) {
            case Tok::RBrace:
                return true;
            case Tok::Number:
                node.numbers.push_back(t.text);
                break;
            case Tok::String:
                node.strings.push_back(t.text);
                break;
            case Tok::Guid:
            case Tok::Separator:
                break;
            // A brace with no type name before it can only open a reference.
            case Tok::LBrace:
                if (!ParseReference(node)) return false;
                break;
            case Tok::Ident:
                // Filled in place: the nested call grows the new child's own list, not this one,
                // so the reference to it stays valid.
                node.children.emplace_back();
                if (!ParseObject(t, node.children.back(), depth + 1)) return false;
                break;
            case Tok::End:
                // The line where the object began is given, as the last line of the file would not
                // tell which object was left open.
                return Fail(node.line, "unexpected end of file inside " + std::string(node.type));
            case Tok::Stray:
                return Fail(t.line, "unexpected '" + std::string(t.text) + "' in " + std::string(node.type));
            }
        }
    }

    // Takes `{ Name }`, `{ <GUID> }` or both together. With a GUID alone the name stays empty. A
    // second name, a number or the end of the file is refused, so the loop cannot run on past the
    // text.
    bool ParseReference(XNode& parent) {
        XNode ref;
        ref.reference = true;
        for (;;) {
            Token t = lex_.Next();
            ref.line = t.line;
            if (t.kind == Tok::RBrace) break;
            if (t.kind == Tok::Ident && ref.name.empty())
                ref.name = t.text;
            else if (t.kind != Tok::Guid && t.kind != Tok::Separator)
                return Fail(t.line, "malformed reference");
        }
        parent.children.push_back(std::move(ref));
        return true;
    }

    std::string_view text_;
    Lexer lex_;
    std::string& error_;
};

// The shortest way a material can stand in a list: a reference such as `{M}`.
constexpr std::size_t kMinMaterialBytes = 3;

// Reads the values of one data object in order, checking that each count fits in what is left.
class Values {
public:
    Values(const XNode& node, std::string& error) : node_(node), error_(error) {}

    bool Float(float& out) {
        std::string_view s;
        if (!Take(s)) return false;
        // from_chars accepts no leading '+', so it is taken off first. The number must then use up
        // the whole token: "1.5-2" stops at the '-' and is refused, and so is "1e99", which does
        // not fit a float.
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end != s.data() + s.size()) return Bad(s);
        return true;
    }

    // Only plain whole numbers pass. "-1" is refused because from_chars takes no sign for an
    // unsigned type, "3.0" because it stops at the dot, and 4294967296 because it does not fit 32
    // bits.
    bool Uint(std::uint32_t& out) {
        std::string_view s;
        if (!Take(s)) return false;
        if (!s.empty() && s[0] == '+') s.remove_prefix(1);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec != std::errc() || end != s.data() + s.size()) return Bad(s);
        return true;
    }

    // A count of items of `width` values each, refused when the object holds fewer values than that.
    bool Count(std::uint32_t& out, std::size_t width) {
        if (!Uint(out)) return false;
        // Dividing what is left, instead of multiplying the count, cannot overflow. With 10 values
        // left and a width of 3, a count of 3 passes and 4 is refused. Callers allocate only after
        // this check, so a made-up count cannot ask for more memory than the file's own values
        // justify.
        if (out > Left() / width) return Fail("holds fewer values than its count of " + std::to_string(out));
        return true;
    }

    bool Floats(float* out, int n) {
        for (int i = 0; i < n; ++i)
            if (!Float(out[i])) return false;
        return true;
    }

    // Take never moves `pos_` past the end, so this subtraction cannot wrap around.
    std::size_t Left() const { return node_.numbers.size() - pos_; }

    bool Fail(const std::string& what) {
        error_ = LineError(node_.line, std::string(node_.type) + " " + what);
        return false;
    }

private:
    bool Take(std::string_view& s) {
        if (pos_ >= node_.numbers.size()) return Fail("ends too early");
        s = node_.numbers[pos_++];
        return true;
    }

    bool Bad(std::string_view s) { return Fail("has a malformed number '" + std::string(s) + "'"); }

    const XNode& node_;
    std::string& error_;
    std::size_t pos_ = 0;
};

// The values are a face count, then for each face its corner count and that many indices: 2, 3, 0,
// 1, 2, 3, 0, 2, 3 gives counts {3, 3} and indices {0, 1, 2, 0, 2, 3}. `indexLimit` is the size of
// the list the indices point into, so every index kept is a valid position in it.
bool ReadPolygons(Values& values, XFilePolygons& polys, std::uint32_t indexLimit) {
    std::uint32_t count;
    if (!values.Count(count, 1)) return false;
    polys.counts.reserve(count);
    for (std::uint32_t f = 0; f < count; ++f) {
        std::uint32_t corners;
        if (!values.Count(corners, 1)) return false;
        polys.counts.push_back(corners);
        for (std::uint32_t c = 0; c < corners; ++c) {
            std::uint32_t index;
            if (!values.Uint(index)) return false;
            if (index >= indexLimit)
                return values.Fail("has an index " + std::to_string(index) + " out of range");
            polys.indices.push_back(index);
        }
    }
    return true;
}

// Leaves `values` standing just after the last vector, where the face count follows in both Mesh
// and MeshNormals.
bool ReadVectors(Values& values, std::vector<D3DXVECTOR3>& out) {
    std::uint32_t count;
    if (!values.Count(count, 3)) return false;
    out.resize(count);
    for (auto& v : out)
        if (!values.Float(v.x) || !values.Float(v.y) || !values.Float(v.z)) return false;
    return true;
}

// Turns the parsed tree into meshes in world space. It keeps pointers and views into `top` and
// into the file's text, so both must outlive it.
class SceneReader {
public:
    SceneReader(const std::vector<XNode>& top, XFileScene& scene, std::string& error)
        : top_(top), scene_(scene), error_(error) {}

    bool Read() {
        // The named materials are gathered before any mesh is read, so a mesh may refer to one
        // defined further down. Only those at the top of the file are found, by exact name, and
        // the first of two with the same name is kept.
        for (const XNode& node : top_)
            if (!node.reference && SameName(node.type, "Material") && !node.name.empty())
                namedMaterials_.emplace(node.name, &node);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        for (const XNode& node : top_)
            if (!Visit(node, identity)) return false;
        return true;
    }

private:
    // Goes down through frames and reads the meshes in them. Objects of any other type are passed
    // over with all they contain, and so are references.
    bool Visit(const XNode& node, const D3DXMATRIX& parent) {
        if (node.reference) return true;
        if (SameName(node.type, "Mesh")) return ReadMesh(node, parent);
        if (!SameName(node.type, "Frame")) return true;
        D3DXMATRIX local;
        D3DXMatrixIdentity(&local);
        // The matrix is looked for before any child is visited, so it also applies to meshes
        // written ahead of it. The first one counts; a frame without one keeps the identity.
        for (const XNode& child : node.children)
            if (!child.reference && SameName(child.type, "FrameTransformMatrix")) {
                Values values(child, error_);
                if (!values.Floats(&local.m[0][0], 16)) return false;
                break;
            }
        // Points are row vectors, so the left matrix acts first: the frame's own, then its
        // parent's. With a move of 1 along x inside a frame scaled by 2, the origin ends at 2; the
        // other order would give 1.
        D3DXMATRIX world = local * parent;
        for (const XNode& child : node.children)
            if (!Visit(child, world)) return false;
        return true;
    }

    // The positions and then the faces come from one Values, in file order. The children must wait
    // for both: the texture coordinates are sized by the positions, and the normals and materials
    // are matched to the faces.
    bool ReadMesh(const XNode& node, const D3DXMATRIX& world) {
        XFileMesh mesh;
        Values values(node, error_);
        if (!ReadVectors(values, mesh.positions)) return false;
        // The frames' transforms are worked into the positions here, so the scene needs no frames
        // afterwards.
        for (auto& p : mesh.positions) D3DXVec3TransformCoord(&p, &p, &world);
        if (!ReadPolygons(values, mesh.faces, static_cast<std::uint32_t>(mesh.positions.size())))
            return false;
        for (const XNode& child : node.children) {
            if (child.reference) continue;
            // Only the first child of each kind is used; later ones and kinds not named here are
            // skipped without an error.
            bool ok = true;
            if (SameName(child.type, "MeshNormals") && !mesh.hasNormals)
                ok = ReadNormals(child, world, mesh);
            else if (SameName(child.type, "MeshTextureCoords") && mesh.uvs.empty())
                ok = ReadUvs(child, mesh);
            else if (SameName(child.type, "MeshMaterialList") && !mesh.hasMaterialList)
                ok = ReadMaterialList(child, mesh);
            if (!ok) return false;
        }
        // Added only once all its parts have been read, so a mesh that fails never enters the
        // scene.
        scene_.meshes.push_back(std::move(mesh));
        return true;
    }

    bool ReadNormals(const XNode& node, const D3DXMATRIX& world, XFileMesh& mesh) {
        Values values(node, error_);
        if (!ReadVectors(values, mesh.normals)) return false;
        // Normals follow the inverse transpose, so that a scaled frame keeps them perpendicular.
        D3DXMATRIX inverse, normalMatrix = world;
        // For a frame scaled by 2 along x, the normal (1, 1, 0) becomes (0.5, 1, 0), still at
        // right angles to the stretched face, where `world` would give (2, 1, 0). A matrix with no
        // inverse, such as one scaled to zero along an axis, falls back to `world`.
        if (D3DXMatrixInverse(&inverse, nullptr, &world)) D3DXMatrixTranspose(&normalMatrix, &inverse);
        for (auto& n : mesh.normals) {
            D3DXVec3TransformNormal(&n, &n, &normalMatrix);
            // The transform changes the length as well as the direction, so the length is brought
            // back to 1.
            D3DXVec3Normalize(&n, &n);
        }
        if (!ReadPolygons(values, mesh.normalFaces, static_cast<std::uint32_t>(mesh.normals.size())))
            return false;
        // The whole lists are compared, so both have the same number of faces with the same
        // corners in each. A position in `faces.indices` and the same position in
        // `normalFaces.indices` then mean the same corner.
        if (mesh.normalFaces.counts != mesh.faces.counts)
            return values.Fail("faces do not match the mesh's faces");
        mesh.hasNormals = true;
        return true;
    }

    bool ReadUvs(const XNode& node, XFileMesh& mesh) {
        Values values(node, error_);
        std::uint32_t count;
        if (!values.Count(count, 2)) return false;
        // Coordinates beyond the vertex count are ignored and missing ones are (0, 0).
        mesh.uvs.resize(mesh.positions.size());
        // The loop runs over all coordinates in the file, even those that are dropped, so a
        // malformed number among them still fails the file.
        for (std::uint32_t i = 0; i < count; ++i) {
            D3DXVECTOR2 uv;
            if (!values.Float(uv.x) || !values.Float(uv.y)) return false;
            if (i < mesh.uvs.size()) mesh.uvs[i] = uv;
        }
        return true;
    }

    bool ReadMaterialList(const XNode& node, XFileMesh& mesh) {
        Values values(node, error_);
        std::uint32_t materialCount, indexCount;
        // The material count is read without Count, because it counts nested objects and
        // references, not numbers of this object. The index count does count numbers.
        if (!values.Uint(materialCount) || !values.Count(indexCount, 1)) return false;
        // Missing materials are made up below, so the count is bounded by what the list could hold
        // before anything is allocated for it.
        if (materialCount > node.bytes / kMinMaterialBytes)
            return values.Fail("has a material count of " + std::to_string(materialCount) +
                               ", more than it can hold");
        std::size_t faceCount = mesh.faces.counts.size();
        // Every face starts with material 0, which stands when the list has no indices at all.
        mesh.faceMaterials.assign(faceCount, 0);
        for (std::uint32_t i = 0; i < indexCount; ++i) {
            std::uint32_t m;
            if (!values.Uint(m)) return false;
            if (m >= materialCount)
                return values.Fail("has a material index " + std::to_string(m) + " out of range");
            // Indices beyond the last face are checked like the others and then dropped. In the
            // opposite case, five faces with the indices 0, 1 end up as 0, 1, 1, 1, 1.
            if (i < faceCount) mesh.faceMaterials[i] = m;
        }
        // A shorter list repeats its last index for the remaining faces.
        for (std::size_t i = indexCount; i < faceCount && indexCount > 0; ++i)
            mesh.faceMaterials[i] = mesh.faceMaterials[indexCount - 1];
        // With no materials there is nothing for the zeros in `faceMaterials` to point to, so they
        // are removed. `hasMaterialList` stays false, and a later list of the same mesh can still
        // be taken.
        if (materialCount == 0) {
            mesh.faceMaterials.clear();
            return true;
        }
        for (const XNode& child : node.children) {
            // Materials written beyond the stated count are ignored.
            if (mesh.materials.size() == materialCount) break;
            if (!child.reference && !SameName(child.type, "Material")) continue;
            const XNode* source = &child;
            if (child.reference) {
                auto it = namedMaterials_.find(child.name);
                if (it == namedMaterials_.end())
                    return values.Fail("refers to an unknown material '" + std::string(child.name) + "'");
                source = it->second;
            }
            // Each use of a shared material is read again into an entry of its own, so meshes
            // share nothing in the finished scene.
            mesh.materials.emplace_back();
            if (!ReadMaterial(*source, mesh.materials.back())) return false;
        }
        // When fewer materials are written than counted, default ones fill the rest, so each index
        // in `faceMaterials` has an entry.
        mesh.materials.resize(materialCount);
        mesh.hasMaterialList = true;
        return true;
    }

    // Eleven numbers are required, in this order: four of the face colour, the power, three
    // specular and three emissive. Any after them are not looked at.
    bool ReadMaterial(const XNode& node, XFileMaterial& material) {
        Values values(node, error_);
        if (!values.Floats(material.faceColor, 4) || !values.Float(material.power) ||
            !values.Floats(material.specular, 3) || !values.Floats(material.emissive, 3))
            return false;
        for (const XNode& child : node.children)
            if (!child.reference && SameName(child.type, "TextureFilename") && !child.strings.empty()) {
                material.hasTexture = true;
                // Copied into a string of its own, because the view would dangle once the file's
                // text is gone.
                material.textureFilename = std::string(child.strings.front());
                break;
            }
        return true;
    }

    const std::vector<XNode>& top_;
    XFileScene& scene_;
    std::string& error_;
    std::map<std::string_view, const XNode*> namedMaterials_;
};

// "xof 0303txt 0032": magic, version, format, float size.
bool CheckHeader(std::string_view text, std::string& error) {
    // The length is checked first, so the format at offset 8 is there to be read. In "xof 0303txt
    // 0032" that is "txt ", with its trailing space. The version and the float size are not
    // checked.
    if (text.size() < 16 || text.substr(0, 4) != "xof ") {
        error = "not a DirectX .x file";
        return false;
    }
    std::string_view format = text.substr(8, 4);
    if (format == "bin " || format == "tzip" || format == "bzip") {
        error = "binary or compressed .x files are not supported (format '" + std::string(format) + "')";
        return false;
    }
    if (format != "txt ") {
        error = "unknown .x format '" + std::string(format) + "'";
        return false;
    }
    return true;
}

} // namespace

bool ReadXFile(std::string_view text, XFileScene& scene, std::string& error) {
    // The scene is emptied at the start and again on failure, so the caller gets a complete scene
    // or an empty one. Each step runs only when the one before it succeeded, which keeps the first
    // error message.
    scene = XFileScene();
    std::vector<XNode> top;
    bool ok = CheckHeader(text, error) && Parser(text, 16, error).ParseFile(top) &&
              SceneReader(top, scene, error).Read();
    if (!ok) scene = XFileScene();
    return ok;
}

bool ReadXFileFromPath(const char* path, XFileScene& scene, std::string& error) {
    // Cleared here too, because a failed read returns before ReadXFile could do it. `content` has
    // to live until ReadXFile returns, since the tokens and the tree are views into it.
    scene = XFileScene();
    std::string content;
    if (!ReadRegularFile(path, MAX_XFILE_BYTES, &content, &error)) return false;
    return ReadXFile(content, scene, error);
}
