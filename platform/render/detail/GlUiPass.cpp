#include "platform/render/detail/GlUiPass.h"

#include <charconv>

#include "platform/render/detail/Shaders.h"

namespace duv::detail {

GlImageCache::~GlImageCache() {
  for (auto& [k, e] : textures_)
    if (e.texture) glDeleteTextures(1, &e.texture);
}

bool GlImageCache::Lookup(std::string_view key, UiPicture& out) {
  if (!registry_ || key.empty()) return false;
  // A picture not made yet is made before the next frame; this one draws without it.
  const Image* img = registry_->FindMade(key);
  // `out` is written only on success, so Find can try a second key with the same variable.
  if (!img || img->empty()) return false;
  std::uint64_t version = registry_->Version(key);
  auto it = textures_.find(key);
  if (it == textures_.end()) it = textures_.emplace(std::string(key), Entry{}).first;
  Entry& e = it->second;
  // A new entry holds version 0, so any other number from the registry causes an upload. Later
  // uploads refill the same texture name, so the id handed out for a key stays the same while its
  // image changes.
  if (e.version != version) {
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img->width, img->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img->pixels.data());
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // line the texture would be incomplete and not sample its pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = version;
    e.width = img->width;
    e.height = img->height;
  }
  out = {UiPicture::Kind::Texture, e.texture, e.width, e.height, 0};
  return true;
}

// Pictures the renderer makes by name, tinted by the picture's colour: "white" (a plain box), "rounded/R"
// (a box with corners of radius R pixels) and "circle" (an ellipse filling the box).
UiPicture GlImageCache::Find(std::string_view url, std::string_view picture) {
  UiPicture out;
  // `url` wins over `picture`, and both win over the built-in shapes, so an image registered as
  // "white" replaces the plain box.
  if (Lookup(url, out) || Lookup(picture, out)) return out;
  if (picture == "white") return {UiPicture::Kind::Box};
  if (picture == "circle") return {UiPicture::Kind::Ellipse};
  constexpr std::string_view kRounded = "rounded/";
  if (picture.substr(0, kRounded.size()) == kRounded) {
    float r = 0;
    std::string_view num = picture.substr(kRounded.size());
    auto res = std::from_chars(num.data(), num.data() + num.size(), r);
    // "rounded/12.5" gives a box with radius 12.5. "rounded/" and "rounded/-3" fail this test and
    // fall through to the default picture.
    if (res.ec == std::errc() && r >= 0) return {UiPicture::Kind::Box, 0, 0, 0, r};
  }
  return out;
}

GlUiPass::~GlUiPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (white_) glDeleteTextures(1, &white_);
}

bool GlUiPass::Init(std::string* error) {
  if (!program_.Build(kUiVertex, kUiFragment, error)) return false;
  uMatrix_ = program_.Uniform("uMatrix");
  uTexture_ = program_.Uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // The buffer must be bound before the attributes are described: glVertexAttribPointer records
  // the current array buffer in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(UiVertex);
  auto attr = [&](GLuint loc, GLint n, std::size_t offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetFloats * sizeof(float)));
  };
  // Location, component count, offset in floats. Each offset is the sum of the counts before it:
  // the last is 3+2+4+2+4 = 15 floats, or byte 60. A change to UiVertex's layout has to be matched
  // here and in the shader's locations.
  attr(0, 3, 0);
  attr(1, 2, 3);
  attr(2, 4, 5);
  attr(3, 2, 9);
  attr(4, 4, 11);
  attr(5, 2, 15);
  glBindVertexArray(0);
  // Shapes without a picture still sample something.
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void GlUiPass::UseProgramFor(unsigned shapes, const Mat4& matrix) {
  int kind = -1;
  for (int k = 0; k < 4; ++k)
    if (shapes == (1u << k)) kind = k;
  if (kind >= 0 && specialise) {
    OneKind& one = oneKind_[kind];
    if (!one.tried) {
      one.tried = true;
      one.built = one.program.Build(kUiVertex, UiFragmentSource(kind).c_str(), nullptr);
    }
    if (!one.built) kind = -1;
  } else {
    kind = -1;
  }
  if (kind == current_) return;
  current_ = kind;
  GlProgram& p = kind < 0 ? program_ : oneKind_[kind].program;
  p.Use();
  glUniformMatrix4fv(p.Uniform("uMatrix"), 1, GL_FALSE, matrix.m);
  glUniform1i(p.Uniform("uTexture"), 0);
}

void GlUiPass::SetState(bool depthTest) {
  program_.Use();
  current_ = -1;
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(uTexture_, 0);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlUiPass::Draw(const UiBatch& batch, const Mat4& matrix, bool depthTest, const HostedDrawer& hosted,
                    int originX, int originY) {
  if (batch.commands.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
               batch.vertices.data(), GL_STREAM_DRAW);
  SetState(depthTest);
  glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, matrix.m);
  for (const UiCommand& cmd : batch.commands) {
    if (cmd.clip.on) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(cmd.clip.x + originX, cmd.clip.y + originY, cmd.clip.width, cmd.clip.height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (cmd.kind == UiCommand::Kind::Hosted) {
      if (hosted) hosted(cmd, matrix);
      SetState(depthTest);
      glUniformMatrix4fv(uMatrix_, 1, GL_FALSE, matrix.m);
      glBindBuffer(GL_ARRAY_BUFFER, vbo_);
      continue;
    }
    UseProgramFor(cmd.shapes, matrix);
    glBindTexture(GL_TEXTURE_2D, cmd.texture ? cmd.texture : white_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(cmd.first), static_cast<GLsizei>(cmd.count));
    ++drawCalls_;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace duv::detail
