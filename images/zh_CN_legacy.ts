<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CanvasBase</name>
    <message>
        <source>Geometry</source>
        <translation>位置与大小</translation>
    </message>
    <message>
        <source>Background Type</source>
        <translation>背景类型</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>背景图片</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>图片间隔(ms)</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Only bmp, jpg, jpeg, mp4 and gif file can be used for background.</source>
        <translation>背景只能使用 bmp、jpg、jpeg、mp4 和 gif 文件。</translation>
    </message>
    <message>
        <source>Click OK to start converting files. Please wait for a moment.</source>
        <translation>点击“确定”开始转换文件，请稍候。</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>无法转换该文件。</translation>
    </message>
</context>
<context>
    <name>DeviceImage</name>
    <message>
        <source>The theme file %1 does not exist.</source>
        <translation>主题文件 %1 不存在。</translation>
    </message>
    <message>
        <source>The theme file %1 cannot be read: %2</source>
        <translation>无法读取主题文件 %1：%2</translation>
    </message>
    <message>
        <source>The device image %1 cannot be written: %2</source>
        <translation>无法写入设备镜像 %1：%2</translation>
    </message>
    <message>
        <source>The theme has %1 elements; the display takes at most %2.</source>
        <translation>主题有 %1 个元素，显示屏最多支持 %2 个。</translation>
    </message>
    <message>
        <source>The picture %1 is too large for the device image.</source>
        <translation>图片 %1 过大，超出设备镜像的容量。</translation>
    </message>
    <message>
        <source>The picture sequence %1 has more frames than the display counts.</source>
        <translation>图片序列 %1 的帧数超出显示屏的上限。</translation>
    </message>
    <message>
        <source>A ring is too large for the display.</source>
        <translation>圆环过大，显示屏无法显示。</translation>
    </message>
    <message>
        <source>The rings are too large for the device image.</source>
        <translation>圆环总量超出设备镜像的容量。</translation>
    </message>
    <message>
        <source>%1 is too large to draw for the display.</source>
        <translation>%1 过大，无法为显示屏绘制。</translation>
    </message>
    <message>
        <source>The texts are too large for the device image.</source>
        <translation>文本总量超出设备镜像的容量。</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot;</source>
        <translation>文本“%1”</translation>
    </message>
    <message>
        <source>The font %1</source>
        <translation>字体 %1</translation>
    </message>
    <message>
        <source>The picture %1 is not a JPEG the display can show, and it cannot be read to convert it.</source>
        <translation>图片 %1 不是显示屏能显示的 JPEG，也无法读取以进行转换。</translation>
    </message>
    <message>
        <source>The picture %1 differs in size from the first picture of its sequence.</source>
        <translation>图片 %1 的尺寸与其序列的第一张图片不同。</translation>
    </message>
    <message>
        <source>The widget %1 has the number (globalID) %2, which gives no device id the display accepts; renumber the widget.</source>
        <translation>控件 %1 的编号（globalID）为 %2，无法得到显示屏接受的设备编号；请为该控件重新编号。</translation>
    </message>
    <message>
        <source>A widget&apos;s device id %1 does not fit the display&apos;s records; renumber the widget.</source>
        <translation>控件的设备编号 %1 超出显示屏记录的范围，请重新为该控件编号。</translation>
    </message>
    <message>
        <source>The picture %1 of a sequence cannot be read.</source>
        <translation>序列中的图片 %1 无法读取。</translation>
    </message>
    <message>
        <source>The picture %1 does not fit in the device image beside the pictures before it.</source>
        <translation>图片 %1 与之前的图片合计超出设备镜像的容量。</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>图片 %1 无法读取。</translation>
    </message>
</context>
<context>
    <name>ExternalTool</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>未安装 %1。</translation>
    </message>
    <message>
        <source>No temporary folder for %1.</source>
        <translation>无法为 %1 创建临时文件夹。</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>无法启动 %1。</translation>
    </message>
    <message>
        <source>%1 did not finish in time.</source>
        <translation>%1 未能按时完成。</translation>
    </message>
    <message>
        <source>%1 stopped abnormally.</source>
        <translation>%1 异常终止。</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2).</source>
        <translation>%1 失败（退出码 %2）。</translation>
    </message>
    <message>
        <source>%1 was stopped.</source>
        <translation>%1 已被停止。</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>上移一层</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>下移一层</translation>
    </message>
</context>
<context>
    <name>JpegOptimiser</name>
    <message>
        <source>%1: no temporary folder for jpegtran.</source>
        <translation>%1：无法为 jpegtran 创建临时文件夹。</translation>
    </message>
    <message>
        <source>%1: jpegtran wrote no picture.</source>
        <translation>%1：jpegtran 未生成图片。</translation>
    </message>
    <message>
        <source>%1: jpegtran could not make a baseline JFIF picture.</source>
        <translation>%1：jpegtran 无法生成基线 JFIF 图片。</translation>
    </message>
</context>
<context>
    <name>LegacyCSource</name>
    <message>
        <source>The widget %1 has the horizontal alignment %2; only 0 (left), 1 (centre) and 2 (right) can be written.</source>
        <translation>控件 %1 的水平对齐方式为 %2；只能写出 0（左）、1（居中）和 2（右）。</translation>
    </message>
    <message>
        <source>The widget %1 has the vertical alignment %2; only 0 (top), 1 (centre) and 2 (bottom) can be written.</source>
        <translation>控件 %1 的垂直对齐方式为 %2；只能写出 0（上）、1（居中）和 2（下）。</translation>
    </message>
</context>
<context>
    <name>LegacyDeviceImage</name>
    <message>
        <source>The theme is too large for the display.</source>
        <translation>主题过大，超出显示屏的容量。</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; is too large for the display.</source>
        <translation>文本“%1”过大，超出显示屏的容量。</translation>
    </message>
    <message>
        <source>A font of size %1 is too large for the display.</source>
        <translation>字号为 %1 的字体过大，超出显示屏的容量。</translation>
    </message>
    <message>
        <source>The picture sequence %1 has %2 frames; the display plays at most %3.</source>
        <translation>图片序列 %1 有 %2 帧，显示屏最多播放 %3 帧。</translation>
    </message>
    <message>
        <source>The theme has %1 elements; the display holds at most %2, the startup animation included.</source>
        <translation>主题有 %1 个元素，显示屏最多容纳 %2 个（含开机动画）。</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>The picture %1 is too large for the display.</source>
        <translation>图片 %1 对显示屏来说过大。</translation>
    </message>
    <message>
        <source>The picture %1 is not a JPEG file.</source>
        <translation>图片 %1 不是 JPEG 文件。</translation>
    </message>
    <message>
        <source>The picture %1 is not a JPEG the display can show, and it cannot be read to convert it.</source>
        <translation>图片 %1 不是显示屏能显示的 JPEG，也无法读取以进行转换。</translation>
    </message>
    <message>
        <source>The widget %1 has the number (globalID) %2, which gives no device id the display accepts; renumber the widget.</source>
        <translation>控件 %1 的编号（globalID）为 %2，无法得到显示屏接受的设备编号；请为该控件重新编号。</translation>
    </message>
    <message>
        <source>The picture %1 differs in size from the first picture of its sequence.</source>
        <translation>图片 %1 的尺寸与其序列的第一张图片不同。</translation>
    </message>
    <message>
        <source>The picture %1 of a sequence cannot be read.</source>
        <translation>序列中的图片 %1 无法读取。</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>图片 %1 无法读取。</translation>
    </message>
</context>
<context>
    <name>LegacyMediaConversion</name>
    <message>
        <source>mplayer found no pictures in %1.</source>
        <translation>mplayer 未在 %1 中找到图片。</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be stored.</source>
        <translation>无法保存 %2 的第 %1 张图片。</translation>
    </message>
    <message>
        <source>%1 may hold the frames of %2; it was left as it is.</source>
        <translation>%1 中可能是 %2 的帧；该文件夹保持原样。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Theme Size</source>
        <translation>主题大小</translation>
    </message>
    <message>
        <source>Startup Size</source>
        <translation>开机动画大小</translation>
    </message>
    <message>
        <source>theme size is greater than 4MB.</source>
        <translation>主题大于4MB。</translation>
    </message>
    <message>
        <source>startup size is greater than 4MB.</source>
        <translation>开机动画大于4MB。</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>大小：</translation>
    </message>
</context>
<context>
    <name>MediaConversion</name>
    <message>
        <source>The frames could not be stored in %1.</source>
        <translation>无法将帧保存到 %1。</translation>
    </message>
    <message>
        <source>A file without a name before its suffix cannot be converted.</source>
        <translation>扩展名前没有文件名的文件无法转换。</translation>
    </message>
    <message>
        <source>The file to convert does not exist.</source>
        <translation>要转换的文件不存在。</translation>
    </message>
    <message>
        <source>No temporary folder could be made beside %1.</source>
        <translation>无法在 %1 旁创建临时文件夹。</translation>
    </message>
    <message>
        <source>ffmpeg found no pictures in %1.</source>
        <translation>ffmpeg 未在 %1 中找到图片。</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be converted.</source>
        <translation>无法转换 %2 的第 %1 张图片。</translation>
    </message>
    <message>
        <source>%1 holds files that are not frames of %2; it was left as it is.</source>
        <translation>%1 中有不属于 %2 的帧的文件；该文件夹保持原样。</translation>
    </message>
    <message>
        <source>The frames of %1 would take more than %2 MB on disk; the conversion was stopped.</source>
        <translation>%1 的帧在磁盘上将超过 %2 MB；转换已停止。</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be stored.</source>
        <translation>无法保存 %2 的第 %1 张图片。</translation>
    </message>
    <message>
        <source>The frames could not be stored in %1; its earlier frames are kept in %2.</source>
        <translation>无法将帧保存到 %1；原有的帧保留在 %2。</translation>
    </message>
</context>
<context>
    <name>PictureChoice</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The file %1 cannot be read as a picture.</source>
        <translation>无法将文件 %1 作为图片读取。</translation>
    </message>
</context>
<context>
    <name>PropertyBrowser</name>
    <message>
        <source>have two object with the same name</source>
        <translation>存在两个同名对象</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Program already running.</source>
        <translation>程序已在运行。</translation>
    </message>
</context>
<context>
    <name>QtColorEditWidget</name>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
</context>
<context>
    <name>QtFontEditWidget</name>
    <message>
        <source>Select Font</source>
        <translation>选择字体</translation>
    </message>
</context>
<context>
    <name>QtPathEditWidget</name>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>All (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>True</source>
        <translation>是</translation>
    </message>
    <message>
        <source>False</source>
        <translation>否</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation>字距调整</translation>
    </message>
</context>
<context>
    <name>SensorData</name>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Quick Sensor</source>
        <translation>快捷传感器</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>Data Name</source>
        <translation>数据名称</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
</context>
<context>
    <name>ThemeReader</name>
    <message>
        <source>The theme file nests too deeply.</source>
        <translation>主题文件嵌套过深。</translation>
    </message>
    <message>
        <source>The theme file declares a document type, which theme files never do.</source>
        <translation>主题文件声明了文档类型，主题文件从不这样做。</translation>
    </message>
    <message>
        <source>The theme file is damaged (line %1, column %2: %3).</source>
        <translation>主题文件已损坏（第 %1 行，第 %2 列：%3）。</translation>
    </message>
    <message>
        <source>The theme file is too large.</source>
        <translation>主题文件过大。</translation>
    </message>
    <message>
        <source>The theme file does not exist.</source>
        <translation>主题文件不存在。</translation>
    </message>
    <message>
        <source>The theme file cannot be read.</source>
        <translation>无法读取主题文件。</translation>
    </message>
</context>
<context>
    <name>WidgetBox</name>
    <message>
        <source>Click widget and drag to editing area</source>
        <translation>点击控件并拖到编辑区</translation>
    </message>
    <message>
        <source>Widget</source>
        <translation>控件</translation>
    </message>
</context>
<context>
    <name>legacy::ConnectDialog</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Auto Run</source>
        <translation>开机启动</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Default Hardware</source>
        <translation>默认硬件</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>硬盘</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>显卡</translation>
    </message>
</context>
<context>
    <name>legacy::Designer</name>
    <message>
        <source>Attribute</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The theme %1 could not be opened: %2</source>
        <translation>无法打开主题 %1：%2</translation>
    </message>
    <message>
        <source>The theme could not be saved to %1.</source>
        <translation>无法将主题保存到 %1。</translation>
    </message>
    <message>
        <source>The file has not been saved, do you want to save it?</source>
        <translation>文件尚未保存，是否保存？</translation>
    </message>
</context>
<context>
    <name>legacy::DialogAbout</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Update File:</source>
        <translation>升级文件：</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>设备：</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Open Update File</source>
        <translation>打开升级文件</translation>
    </message>
    <message>
        <source>file (update*.bin)</source>
        <translation>文件 (update*.bin)</translation>
    </message>
</context>
<context>
    <name>legacy::Ide</name>
    <message>
        <source>Save *</source>
        <translation>保存 *</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>ui file (*.ui)</source>
        <translation>ui 文件 (*.ui)</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新建文件</translation>
    </message>
    <message>
        <source>theme (*.ui)</source>
        <translation>主题 (*.ui)</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation>%1 已存在，是否替换？</translation>
    </message>
    <message>
        <source>The theme could not be created in %1.</source>
        <translation>无法在 %1 中创建主题。</translation>
    </message>
    <message>
        <source>Theme Editor</source>
        <translation>主题编辑</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Select
Theme</source>
        <translation>选择
主题</translation>
    </message>
    <message>
        <source>Startup
Image</source>
        <translation>开机
动画</translation>
    </message>
    <message>
        <source>Free Drag</source>
        <translation>自由拖动</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
</context>
<context>
    <name>legacy::LinkControl</name>
    <message>
        <source>Please wait until the running download or command has ended.</source>
        <translation>请等待正在进行的下载或命令结束。</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Please connect the device.</source>
        <translation>请连接设备。</translation>
    </message>
    <message>
        <source>Startup Size</source>
        <translation>开机动画大小</translation>
    </message>
    <message>
        <source>startup size is greater than 4MB.</source>
        <translation>开机动画大于4MB。</translation>
    </message>
    <message>
        <source>Theme Size</source>
        <translation>主题大小</translation>
    </message>
    <message>
        <source>theme size is greater than 4MB.</source>
        <translation>主题大于4MB。</translation>
    </message>
</context>
<context>
    <name>legacy::MainWindow</name>
    <message>
        <source>Theme
Editor</source>
        <translation>主题
编辑</translation>
    </message>
    <message>
        <source>Data
Output</source>
        <translation>数据
导出</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Current Theme:</source>
        <translation>当前主题：</translation>
    </message>
    <message>
        <source>UI Name</source>
        <translation>主题名称</translation>
    </message>
    <message>
        <source>Theme List</source>
        <translation>主题列表</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>The theme editor is not part of this build.</source>
        <translation>此版本不包含主题编辑器。</translation>
    </message>
    <message>
        <source>save info</source>
        <translation>保存信息</translation>
    </message>
    <message>
        <source>info(*.txt)</source>
        <translation>信息 (*.txt)</translation>
    </message>
    <message>
        <source>Please wait until the running download or command has ended.</source>
        <translation>请等待正在进行的下载或命令结束。</translation>
    </message>
    <message>
        <source>The theme could not be compiled: </source>
        <translation>主题无法编译：</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
</context>
<context>
    <name>legacy::StartupImageDialog</name>
    <message>
        <source>Startup Image</source>
        <translation>开机动画</translation>
    </message>
    <message>
        <source>Startup Pic</source>
        <translation>开机图片</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>总时长</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <translation>间隔时间</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>设置颜色</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>wait process ...</source>
        <translation>正在处理，请稍候...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>File (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>文件 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>%1 could not be copied into the theme.</source>
        <translation>无法将 %1 复制到主题中。</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>选择背景颜色</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>无法将设置保存到 %1：%2。</translation>
    </message>
</context>
<context>
    <name>settingsfile</name>
    <message>
        <source>it is a folder</source>
        <translation>它是一个文件夹</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>其所在文件夹不存在</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>文件为只读</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>文件夹为只读</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
</context>
<context>
    <name>usbCdcConn</name>
    <message>
        <source>not file</source>
        <translation>不是文件</translation>
    </message>
    <message>
        <source>file open error</source>
        <translation>文件打开错误</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>download </source>
        <translation>下载 </translation>
    </message>
    <message>
        <source>TimeOut</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>% waiting for processing</source>
        <translation>%，等待处理</translation>
    </message>
    <message>
        <source>download failed: the display asked for a repeat</source>
        <translation>下载失败：显示屏要求重发</translation>
    </message>
    <message>
        <source>download failed</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <source>download failed: the display was disconnected</source>
        <translation>下载失败：显示屏已断开连接</translation>
    </message>
</context>
<context>
    <name>zuArc</name>
    <message>
        <source>Geometry</source>
        <translation>位置与大小</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>前景颜色</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
</context>
<context>
    <name>zuImage</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Only bmp, png, jpg and jpeg file can be used for Image.</source>
        <translation>图片只能使用 bmp、png、jpg 和 jpeg 文件。</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>位置与大小</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>图片间隔(ms)</translation>
    </message>
</context>
<context>
    <name>zuNumber</name>
    <message>
        <source>Geometry</source>
        <translation>位置与大小</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>Horizontal Align</source>
        <translation>水平对齐</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>1024x Reduction</source>
        <translation>缩小 1024 倍</translation>
    </message>
</context>
<context>
    <name>zuProgressBar</name>
    <message>
        <source>Geometry</source>
        <translation>位置与大小</translation>
    </message>
    <message>
        <source>Show Type</source>
        <translation>显示方式</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>前景颜色</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>边框颜色</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>背景图片</translation>
    </message>
    <message>
        <source>Foreground Image</source>
        <translation>前景图片</translation>
    </message>
</context>
<context>
    <name>zuText</name>
    <message>
        <source>Geometry</source>
        <translation>位置与大小</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>显示文本</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字颜色</translation>
    </message>
</context>
</TS>
