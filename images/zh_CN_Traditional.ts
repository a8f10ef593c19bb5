<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Canvas</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Only bmp, jpg, jpeg, mp4 and gif file can be used for background.</source>
        <translation>背景只能使用 bmp、jpg、jpeg、mp4 和 gif 檔案。</translation>
    </message>
    <message>
        <source>Click OK to start converting files. Please wait for a moment.</source>
        <translation>按一下「確定」開始轉換檔案，請稍候。</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>無法轉換此檔案。</translation>
    </message>
</context>
<context>
    <name>CanvasBase</name>
    <message>
        <source>Geometry</source>
        <translation>位置與大小</translation>
    </message>
    <message>
        <source>Background Type</source>
        <translation>背景類型</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景顏色</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>背景圖片</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>圖片間隔(ms)</translation>
    </message>
</context>
<context>
    <name>DeviceImage</name>
    <message>
        <source>The theme file %1 does not exist.</source>
        <translation>主題檔案 %1 不存在。</translation>
    </message>
    <message>
        <source>The theme file %1 cannot be read: %2</source>
        <translation>無法讀取主題檔案 %1：%2</translation>
    </message>
    <message>
        <source>The device image %1 cannot be written: %2</source>
        <translation>無法寫入裝置映像 %1：%2</translation>
    </message>
    <message>
        <source>A widget&apos;s number (globalID %1) gives the device id %2, which does not fit the display&apos;s records; renumber the widget.</source>
        <translation>元件編號（globalID %1）對應的裝置編號 %2 超出顯示器記錄的範圍，請重新為此元件編號。</translation>
    </message>
    <message>
        <source>The theme has %1 elements; the display takes at most %2.</source>
        <translation>主題有 %1 個元素，顯示器最多支援 %2 個。</translation>
    </message>
    <message>
        <source>The picture %1 is too large for the device image.</source>
        <translation>圖片 %1 過大，超出裝置映像的容量。</translation>
    </message>
    <message>
        <source>The picture sequence %1 has more frames than the display counts.</source>
        <translation>圖片序列 %1 的影格數超出顯示器的上限。</translation>
    </message>
    <message>
        <source>The pictures are too large for the device image.</source>
        <translation>圖片總量超出裝置映像的容量。</translation>
    </message>
    <message>
        <source>A ring is too large for the display.</source>
        <translation>圓環過大，顯示器無法顯示。</translation>
    </message>
    <message>
        <source>The rings are too large for the device image.</source>
        <translation>圓環總量超出裝置映像的容量。</translation>
    </message>
    <message>
        <source>%1 is too large to draw for the display.</source>
        <translation>%1 過大，無法為顯示器繪製。</translation>
    </message>
    <message>
        <source>The texts are too large for the device image.</source>
        <translation>文字總量超出裝置映像的容量。</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot;</source>
        <translation>文字「%1」</translation>
    </message>
    <message>
        <source>The font %1</source>
        <translation>字型 %1</translation>
    </message>
</context>
<context>
    <name>EditorStandIn</name>
    <message>
        <source>Theme editor</source>
        <translation>主題編輯器</translation>
    </message>
    <message>
        <source>The theme editor is not part of this build yet. The current theme looks like this:</source>
        <translation>此版本尚未包含主題編輯器。目前的主題如下：</translation>
    </message>
</context>
<context>
    <name>ExternalTool</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>未安裝 %1。</translation>
    </message>
    <message>
        <source>No temporary folder for %1.</source>
        <translation>無法為 %1 建立暫存資料夾。</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>無法啟動 %1。</translation>
    </message>
    <message>
        <source>%1 did not finish in time.</source>
        <translation>%1 未能及時完成。</translation>
    </message>
    <message>
        <source>%1 stopped abnormally.</source>
        <translation>%1 異常終止。</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2).</source>
        <translation>%1 失敗（結束代碼 %2）。</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>置於頂層</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>置於底層</translation>
    </message>
</context>
<context>
    <name>JpegOptimiser</name>
    <message>
        <source>%1: no temporary folder for jpegtran.</source>
        <translation>%1：無法為 jpegtran 建立暫存資料夾。</translation>
    </message>
    <message>
        <source>%1: jpegtran wrote no picture.</source>
        <translation>%1：jpegtran 未產生圖片。</translation>
    </message>
    <message>
        <source>%1: jpegtran could not make a baseline JFIF picture.</source>
        <translation>%1：jpegtran 無法產生基線 JFIF 圖片。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Theme Editor</source>
        <translation>主題編輯</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>home</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>Theme List:</source>
        <translation>主題列表：</translation>
    </message>
    <message>
        <source>Scroll to select a theme</source>
        <translation>捲動滑鼠滾輪選擇主題</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字顏色</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>開機畫面</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Auto Run&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;開機自啟&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Minimize after startup&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;啟動後最小化&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>  ℃</source>
        <translation>  ℃</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;(Please restart the software)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;（請重新啟動軟體）&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>  ℉</source>
        <translation>  ℉</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;GPU&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;顯示卡&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Disk&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;硬碟&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Network&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;網路&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Language&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;語言&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Brightness&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;亮度&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Auto BL Off&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;自動熄屏&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>0-30</source>
        <translation>0-30</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;S&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;秒&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;City&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;城市&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Auto/Save</source>
        <translation>自動/儲存</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Direction&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;方向&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>about</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>裝置：</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Boot Mode</source>
        <translation>升級模式</translation>
    </message>
    <message>
        <source>Update File:</source>
        <translation>升級檔案：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Data Output</source>
        <translation>資料匯出</translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation>未連線</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>save info</source>
        <translation>儲存資訊</translation>
    </message>
    <message>
        <source>info(*.txt)</source>
        <translation>資訊 (*.txt)</translation>
    </message>
    <message>
        <source>curl is not installed.</source>
        <translation>未安裝 curl。</translation>
    </message>
    <message>
        <source>No temperature for this city.</source>
        <translation>無法取得該城市的氣溫。</translation>
    </message>
    <message>
        <source>Set Background File</source>
        <translation>設定背景檔案</translation>
    </message>
    <message>
        <source>file (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>檔案 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Only bmp, jpg, jpeg, mp4 and gif file can be used for background.</source>
        <translation>背景只能使用 bmp、jpg、jpeg、mp4 和 gif 檔案。</translation>
    </message>
    <message>
        <source>The file could not be copied into the theme.</source>
        <translation>無法將檔案複製到主題中。</translation>
    </message>
    <message>
        <source>Click OK to start converting files. Please wait for a moment.</source>
        <translation>按一下「確定」開始轉換檔案，請稍候。</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>請稍候...</translation>
    </message>
    <message>
        <source>Set Startup File</source>
        <translation>設定開機畫面檔案</translation>
    </message>
    <message>
        <source>File (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>檔案 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
</context>
<context>
    <name>MediaConversion</name>
    <message>
        <source>A file without a name before its suffix cannot be converted.</source>
        <translation>副檔名前沒有檔名的檔案無法轉換。</translation>
    </message>
    <message>
        <source>The file to convert does not exist.</source>
        <translation>要轉換的檔案不存在。</translation>
    </message>
    <message>
        <source>No temporary folder could be made beside %1.</source>
        <translation>無法在 %1 旁建立暫存資料夾。</translation>
    </message>
    <message>
        <source>ffmpeg found no pictures in %1.</source>
        <translation>ffmpeg 未在 %1 中找到圖片。</translation>
    </message>
    <message>
        <source>ffmpeg left out picture %1 of %2.</source>
        <translation>ffmpeg 遺漏了 %2 的第 %1 張圖片。</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be converted.</source>
        <translation>無法轉換 %2 的第 %1 張圖片。</translation>
    </message>
    <message>
        <source>The frames could not be stored in %1.</source>
        <translation>無法將影格儲存到 %1。</translation>
    </message>
</context>
<context>
    <name>PropertyBrowser</name>
    <message>
        <source>have two object with the same name</source>
        <translation>存在兩個同名物件</translation>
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
        <translation>程式已在執行。</translation>
    </message>
</context>
<context>
    <name>QtColorEditWidget</name>
    <message>
        <source>Select Color</source>
        <translation>選擇顏色</translation>
    </message>
</context>
<context>
    <name>QtFontEditWidget</name>
    <message>
        <source>Select Font</source>
        <translation>選擇字型</translation>
    </message>
</context>
<context>
    <name>QtPathEditWidget</name>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>All (*.*)</source>
        <translation>所有檔案 (*.*)</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>屬性</translation>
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
        <translation>寬度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation>字級</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗體</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜體</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>底線</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>刪除線</translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation>字距調整</translation>
    </message>
</context>
<context>
    <name>SensorData</name>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Quick Sensor</source>
        <translation>快捷感測器</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>資料類型</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬體</translation>
    </message>
    <message>
        <source>Data Name</source>
        <translation>資料名稱</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>單位</translation>
    </message>
</context>
<context>
    <name>ThemeReader</name>
    <message>
        <source>The theme file is too large.</source>
        <translation>主題檔案過大。</translation>
    </message>
    <message>
        <source>The theme file nests too deeply.</source>
        <translation>主題檔案巢狀層級過深。</translation>
    </message>
    <message>
        <source>The theme file is damaged (line %1, column %2: %3).</source>
        <translation>主題檔案已損毀（第 %1 行，第 %2 欄：%3）。</translation>
    </message>
    <message>
        <source>The theme file does not exist.</source>
        <translation>主題檔案不存在。</translation>
    </message>
    <message>
        <source>The theme file cannot be read.</source>
        <translation>無法讀取主題檔案。</translation>
    </message>
    <message>
        <source>The theme file declares a document type, which theme files never do.</source>
        <translation>主題檔案中不應有文件類型宣告。</translation>
    </message>
</context>
<context>
    <name>WidgetBox</name>
    <message>
        <source>Click widget and drag to editing area</source>
        <translation>按一下元件並拖曳到編輯區</translation>
    </message>
    <message>
        <source>Widget</source>
        <translation>元件</translation>
    </message>
</context>
<context>
    <name>zuArc</name>
    <message>
        <source>Geometry</source>
        <translation>位置與大小</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景顏色</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>前景顏色</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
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
        <translation>圖片只能使用 bmp、png、jpg 和 jpeg 檔案。</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>位置與大小</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>圖片間隔(ms)</translation>
    </message>
</context>
<context>
    <name>zuNumber</name>
    <message>
        <source>Geometry</source>
        <translation>位置與大小</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字顏色</translation>
    </message>
    <message>
        <source>Horizontal Align</source>
        <translation>水平對齊</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>靠左</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>靠右</translation>
    </message>
    <message>
        <source>1024x Reduction</source>
        <translation>縮小 1024 倍</translation>
    </message>
</context>
<context>
    <name>zuProgressBar</name>
    <message>
        <source>Geometry</source>
        <translation>位置與大小</translation>
    </message>
    <message>
        <source>Show Type</source>
        <translation>顯示方式</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景顏色</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>前景顏色</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>邊框顏色</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>背景圖片</translation>
    </message>
    <message>
        <source>Foreground Image</source>
        <translation>前景圖片</translation>
    </message>
</context>
<context>
    <name>zuText</name>
    <message>
        <source>Geometry</source>
        <translation>位置與大小</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>顯示文字</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>文字顏色</translation>
    </message>
</context>
</TS>
