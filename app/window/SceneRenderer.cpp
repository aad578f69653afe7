/*
 * Draws a frame's boxes with one instanced call. The constructor compiles the program, stores a
 * single cube and records in the vertex array how each SceneBox is laid out in the instance
 * buffer. Draw then clears, sets the uniforms, sorts a copy of the boxes, refills that buffer and
 * draws the cube once per box. The shader inputs, the attribute pointers and the fields of
 * SceneBox describe the same layout and have to change together.
 */
#include "app/window/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/window/GlHeaders.h"

namespace vorgan {

namespace {

// Distances along the view outside this range are clipped.
constexpr float kNear = 0.3f;
constexpr float kFar = 1000;
// Fog grows with the square of density times distance: about 30% at 50 units and 76% at 100.
constexpr float kFogDensity = 0.012f;

// A mat4 input takes four locations, 2 to 5, which is why the colour sits at 6. Turning normals
// with the plain model matrix works because each box is scaled along its own axes before it is
// turned: a face normal changes length but keeps its axis, and normalize restores the length.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 emission;
uniform mat4 viewProjection;
uniform vec3 eye;
out vec3 worldNormal;
out vec4 baseColor;
out vec3 glow;
out float distanceToEye;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldNormal = normalize(mat3(model) * normal);
    baseColor = color;
    glow = emission.rgb;
    distanceToEye = length(world.xyz - eye);
    gl_Position = viewProjection * world;
}
)";

// A face turned from the sun gets the ambient colour alone. Glow is added after the light, so it
// shows in the dark, but before the fog, which still hides it far away. A density of 0 makes
// `clear` 1 and switches the fog off.
const char* const kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec4 baseColor;
in vec3 glow;
in float distanceToEye;
uniform vec3 towardsSun;
uniform vec3 sunColor;
uniform vec3 ambient;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragment;
void main() {
    float facing = max(dot(normalize(worldNormal), towardsSun), 0.0);
    vec3 lit = baseColor.rgb * (ambient + sunColor * facing) + glow;
    float f = fogDensity * distanceToEye;
    float clear = exp(-f * f);
    fragment = vec4(mix(fogColor, lit, clear), 1.0);
}
)";

uint32_t Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so the text is terminated even if the driver writes no log; longer logs are
        // cut to fit.
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

// A unit cube about the origin: 36 vertices of position and face normal.
std::array<float, 216> CubeVertices() {
    // Three axes, two sides, six corners and six floats each: 3 * 2 * 6 * 6 = 216.
    std::array<float, 216> data{};
    size_t at = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            // The two axes that span the face, taken in cyclic order so that the winding is alike
            // for all three axes.
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners) {
                float position[3];
                float normal[3] = {0, 0, 0};
                position[axis] = 0.5f * static_cast<float>(sign);
                position[u] = 0.5f * corner[0];
                // Mirroring v on the negative side reverses its winding, so both faces run the
                // same way round seen from outside. Without it, culling would drop one face of
                // each pair.
                position[v] = 0.5f * corner[1] * static_cast<float>(sign);
                normal[axis] = static_cast<float>(sign);
                for (float p : position) data[at++] = p;
                for (float n : normal) data[at++] = n;
            }
        }
    }
    return data;
}

glm::vec3 Rgb(const engine::Color& color) {
    return {color.r, color.g, color.b};
}

// A sun left level with the ground would light walls only; it always shines from above too.
glm::vec3 TowardsSun(const engine::Vector3& rays) {
    // Rays of zero length cannot be normalised, so they count as falling straight down.
    glm::vec3 direction = glm::length(rays) > 0 ? glm::normalize(rays) : glm::vec3(0, -1, 0);
    // Rays less than 30 degrees below level are bent down: (1, 0, 0) becomes about (0.71, -0.71,
    // 0). Steeper ones stay as they are.
    if (direction.y > -0.5f) direction = glm::normalize(direction + glm::vec3(0, -1, 0));
    return -direction;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // The linked program no longer needs these handles; GL keeps attached shaders until the
    // program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Locations exist only after linking. A uniform the linker dropped gives -1, which the
    // glUniform calls ignore.
    uniforms_.viewProjection = glGetUniformLocation(program_, "viewProjection");
    uniforms_.eye = glGetUniformLocation(program_, "eye");
    uniforms_.towardsSun = glGetUniformLocation(program_, "towardsSun");
    uniforms_.sunColor = glGetUniformLocation(program_, "sunColor");
    uniforms_.ambient = glGetUniformLocation(program_, "ambient");
    uniforms_.fogColor = glGetUniformLocation(program_, "fogColor");
    uniforms_.fogDensity = glGetUniformLocation(program_, "fogDensity");

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    const auto cube = CubeVertices();
    glGenBuffers(1, &cubeBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cubeBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cube), cube.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call records the buffer bound at that moment, so each buffer is bound before its
    // own attributes. Position and normal alternate, 12 bytes each in a stride of 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));

    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(SceneBox));
    // The matrix goes in as four columns 16 bytes apart. A divisor of 1 moves to the next SceneBox
    // once per cube; without it the matrix would change with each vertex.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offsetof(SceneBox, model) + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SceneBox, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SceneBox, emission)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &cubeBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void SceneRenderer::Draw(const SceneFrame& frame, int width, int height) {
    glViewport(0, 0, width, height);
    const engine::Color& sky = frame.hasCamera ? frame.background : frame.fogColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaves after the clear, so the background is still painted. A height of 0 would also divide
    // by zero in the aspect.
    if (!frame.hasCamera || frame.boxes.empty() || width <= 0 || height <= 0) return;

    glEnable(GL_DEPTH_TEST);
    // Boxes are closed, so their far sides need no drawing; the world is left-handed, so the faces
    // that look at the camera wind clockwise on the screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Left-handed, with the camera looking along +z, and depth from -1 to 1 as OpenGL expects. The
    // field of view is vertical and in degrees.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(frame.fieldOfView), aspect, kNear, kFar);
    const glm::mat4 viewProjection = projection * glm::inverse(frame.cameraWorld);

    glUseProgram(program_);
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The fourth column of the placement is the camera's position.
    glUniform3fv(uniforms_.eye, 1, glm::value_ptr(glm::vec3(frame.cameraWorld[3])));
    glUniform3fv(uniforms_.towardsSun, 1, glm::value_ptr(TowardsSun(frame.lightDirection)));
    glUniform3fv(uniforms_.sunColor, 1, glm::value_ptr(Rgb(frame.lightColor)));
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(Rgb(frame.ambient)));
    glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(Rgb(frame.fogColor)));
    glUniform1f(uniforms_.fogDensity, frame.fog ? kFogDensity : 0.0f);

    // Nearest first, so the software renderer's depth test skips most of what lies behind.
    const glm::vec3 eye(frame.cameraWorld[3]);
    sorted_.assign(frame.boxes.begin(), frame.boxes.end());
    std::sort(sorted_.begin(), sorted_.end(), [&eye](const SceneBox& a, const SceneBox& b) {
        // Measured to the centres, so large boxes can come out of order; that costs time only, as
        // the depth test decides what is seen.
        return glm::length(glm::vec3(a.model[3]) - eye) < glm::length(glm::vec3(b.model[3]) - eye);
    });
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the buffer's storage but keeps its name, so the pointers recorded in the vertex
    // array still hold.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sorted_.size() * sizeof(SceneBox)), sorted_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(sorted_.size()));
    glBindVertexArray(0);
    // Both are off again for whatever is drawn next in this context.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace vorgan
