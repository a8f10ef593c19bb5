<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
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
    <name>Designer</name>
    <message>
        <source>Attribute</source>
        <translation>屬性</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The theme could not be saved to %1.</source>
        <translation>無法將主題儲存到 %1。</translation>
    </message>
    <message>
        <source>The file has not been saved, do you want to save it?</source>
        <translation>檔案尚未儲存，是否儲存？</translation>
    </message>
    <message>
        <source>The theme file could not be opened.</source>
        <translation>無法開啟主題檔案。</translation>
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
    <message>
        <source>The picture %1 is not a JPEG the display can show, and it cannot be read to convert it.</source>
        <translation>圖片 %1 不是顯示器能顯示的 JPEG，也無法讀取以進行轉換。</translation>
    </message>
    <message>
        <source>The picture %1 differs in size from the first picture of its sequence.</source>
        <translation>圖片 %1 的尺寸與其序列的第一張圖片不同。</translation>
    </message>
    <message>
        <source>The widget %1 has the number (globalID) %2, which gives no device id the display accepts; renumber the widget.</source>
        <translation>元件 %1 的編號（globalID）為 %2，無法得到顯示器接受的裝置編號；請為該元件重新編號。</translation>
    </message>
    <message>
        <source>A widget&apos;s device id %1 does not fit the display&apos;s records; renumber the widget.</source>
        <translation>元件的裝置編號 %1 超出顯示器記錄的範圍，請重新為該元件編號。</translation>
    </message>
    <message>
        <source>The picture %1 of a sequence cannot be read.</source>
        <translation>序列中的圖片 %1 無法讀取。</translation>
    </message>
    <message>
        <source>The picture %1 does not fit in the device image beside the pictures before it.</source>
        <translation>圖片 %1 與之前的圖片合計超出裝置映像的容量。</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>圖片 %1 無法讀取。</translation>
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
    <message>
        <source>%1 was stopped.</source>
        <translation>%1 已被停止。</translation>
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
    <name>Ide</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>A download is still running. Close the editor anyway?</source>
        <translation>下載仍在進行，仍要關閉編輯器嗎？</translation>
    </message>
    <message>
        <source>Save *</source>
        <translation>儲存 *</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>The theme could not be compiled.</source>
        <translation>無法編譯主題。</translation>
    </message>
    <message>
        <source>theme folder(*)</source>
        <translation>主題資料夾 (*)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>ui file (*.ui)</source>
        <translation>ui 檔案 (*.ui)</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>新增檔案</translation>
    </message>
    <message>
        <source>File name already exists.</source>
        <translation>檔名已存在。</translation>
    </message>
    <message>
        <source>The theme could not be created.</source>
        <translation>無法建立主題。</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>The theme could not be copied to %1.</source>
        <translation>無法將主題複製到 %1。</translation>
    </message>
    <message>
        <source>Theme Editor</source>
        <translation>主題編輯</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>開機畫面</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Free Drag</source>
        <translation>自由拖曳</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>裁切</translation>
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
    <message>
        <source>The display is busy: wait until the running download or command ends.</source>
        <translation>顯示器忙碌，請等待下載或命令結束。</translation>
    </message>
    <message>
        <source>Open Update File</source>
        <translation>開啟升級檔案</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please upgrade in boot mode.</source>
        <translation>請先進入升級模式再升級。</translation>
    </message>
    <message>
        <source>Send the firmware file %1 to the display?</source>
        <translation>是否將韌體檔案 %1 傳送到顯示器？</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>韌體升級</translation>
    </message>
    <message>
        <source>Please connect the device.</source>
        <translation>請連接裝置。</translation>
    </message>
    <message>
        <source>download failed: the display cannot be opened</source>
        <translation>下載失敗：無法開啟顯示器</translation>
    </message>
    <message>
        <source>Theme Size</source>
        <translation>主題大小</translation>
    </message>
    <message>
        <source>Startup Size</source>
        <translation>開機畫面大小</translation>
    </message>
    <message>
        <source>theme size is greater than 4MB.</source>
        <translation>主題大小超過 4MB。</translation>
    </message>
    <message>
        <source>startup size is greater than 4MB.</source>
        <translation>開機畫面大小超過 4MB。</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>大小：</translation>
    </message>
    <message>
        <source>file (update*.bin)</source>
        <translation>檔案 (update*.bin)</translation>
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
        <source>Picture %1 of %2 could not be converted.</source>
        <translation>無法轉換 %2 的第 %1 張圖片。</translation>
    </message>
    <message>
        <source>The frames could not be stored in %1.</source>
        <translation>無法將影格儲存到 %1。</translation>
    </message>
    <message>
        <source>%1 holds files that are not frames of %2; it was left as it is.</source>
        <translation>%1 中有不屬於 %2 的影格的檔案；該資料夾保持原樣。</translation>
    </message>
    <message>
        <source>The frames of %1 would take more than %2 MB on disk; the conversion was stopped.</source>
        <translation>%1 的影格在磁碟上將超過 %2 MB；轉換已停止。</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be stored.</source>
        <translation>無法儲存 %2 的第 %1 張圖片。</translation>
    </message>
    <message>
        <source>The frames could not be stored in %1; its earlier frames are kept in %2.</source>
        <translation>無法將影格儲存到 %1；原有的影格保留在 %2。</translation>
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
        <translation>無法將檔案 %1 作為圖片讀取。</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The file could not be copied into the theme.</source>
        <translation>無法將檔案複製到主題中。</translation>
    </message>
    <message>
        <source>Click OK to start converting files. Please wait for a moment.</source>
        <translation>按一下「確定」開始轉換檔案，請稍候。</translation>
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
    <name>ScalePictureDialog</name>
    <message>
        <source>notice</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Clicking OK will overwrite the source file?</source>
        <translation>按一下「確定」將覆寫來源檔案，是否繼續？</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The picture could not be saved.</source>
        <translation>無法儲存圖片。</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填滿</translation>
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
    <name>StartupImageDialog</name>
    <message>
        <source>Startup Image</source>
        <translation>開機畫面</translation>
    </message>
    <message>
        <source>Startup Pic</source>
        <translation>開機圖片</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Cycle Number</source>
        <translation>循環次數</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <translation>間隔時間</translation>
    </message>
    <message>
        <source>times</source>
        <translation>次</translation>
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
        <translation>顏色</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>設定顏色</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>wait process ...</source>
        <translation>正在處理，請稍候...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>File (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>檔案 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>選擇背景顏色</translation>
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
    <name>settings</name>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>無法將設定儲存到 %1：%2。</translation>
    </message>
</context>
<context>
    <name>settingsfile</name>
    <message>
        <source>it is a folder</source>
        <translation>它是一個資料夾</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>其所在資料夾不存在</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>檔案為唯讀</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>資料夾為唯讀</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁碟已滿</translation>
    </message>
</context>
<context>
    <name>usbCdcConn</name>
    <message>
        <source>not file</source>
        <translation>不是檔案</translation>
    </message>
    <message>
        <source>file open error</source>
        <translation>檔案開啟錯誤</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>檔案過大</translation>
    </message>
    <message>
        <source>download </source>
        <translation>下載 </translation>
    </message>
    <message>
        <source>TimeOut</source>
        <translation>逾時</translation>
    </message>
    <message>
        <source>% waiting for processing</source>
        <translation>%，等待處理</translation>
    </message>
    <message>
        <source>download failed: the display asked for a repeat</source>
        <translation>下載失敗：顯示器要求重傳</translation>
    </message>
    <message>
        <source>download failed</source>
        <translation>下載失敗</translation>
    </message>
    <message>
        <source>download failed: the display was disconnected</source>
        <translation>下載失敗：顯示器已中斷連線</translation>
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
