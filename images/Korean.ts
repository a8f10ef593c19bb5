<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>CanvasBase</name>
    <message>
        <source>Geometry</source>
        <translation>위치와 크기</translation>
    </message>
    <message>
        <source>Background Type</source>
        <translation>배경 종류</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>배경 색</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>배경 이미지</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>이미지 간격(ms)</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Only bmp, jpg, jpeg, mp4 and gif file can be used for background.</source>
        <translation>배경에는 bmp, jpg, jpeg, mp4, gif 파일만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Click OK to start converting files. Please wait for a moment.</source>
        <translation>확인을 누르면 파일 변환을 시작합니다. 잠시 기다려 주세요.</translation>
    </message>
    <message>
        <source>The file could not be converted.</source>
        <translation>파일을 변환할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>Designer</name>
    <message>
        <source>Attribute</source>
        <translation>속성</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>The theme could not be saved to %1.</source>
        <translation>테마를 %1에 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The file has not been saved, do you want to save it?</source>
        <translation>파일이 저장되지 않았습니다. 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>The theme file could not be opened.</source>
        <translation>테마 파일을 열 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>DeviceImage</name>
    <message>
        <source>The theme file %1 does not exist.</source>
        <translation>테마 파일 %1이(가) 없습니다.</translation>
    </message>
    <message>
        <source>The theme file %1 cannot be read: %2</source>
        <translation>테마 파일 %1을(를) 읽을 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The device image %1 cannot be written: %2</source>
        <translation>장치 이미지 %1을(를) 쓸 수 없습니다: %2</translation>
    </message>
    <message>
        <source>The theme has %1 elements; the display takes at most %2.</source>
        <translation>테마의 요소가 %1개입니다. 디스플레이는 최대 %2개까지 지원합니다.</translation>
    </message>
    <message>
        <source>The picture %1 is too large for the device image.</source>
        <translation>그림 %1이(가) 너무 커서 장치 이미지에 들어가지 않습니다.</translation>
    </message>
    <message>
        <source>The picture sequence %1 has more frames than the display counts.</source>
        <translation>그림 시퀀스 %1의 프레임 수가 디스플레이 한도를 넘습니다.</translation>
    </message>
    <message>
        <source>A ring is too large for the display.</source>
        <translation>링이 너무 커서 디스플레이에 표시할 수 없습니다.</translation>
    </message>
    <message>
        <source>The rings are too large for the device image.</source>
        <translation>링 전체가 너무 커서 장치 이미지에 들어가지 않습니다.</translation>
    </message>
    <message>
        <source>%1 is too large to draw for the display.</source>
        <translation>%1이(가) 너무 커서 디스플레이용으로 그릴 수 없습니다.</translation>
    </message>
    <message>
        <source>The texts are too large for the device image.</source>
        <translation>텍스트 전체가 너무 커서 장치 이미지에 들어가지 않습니다.</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot;</source>
        <translation>텍스트 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The font %1</source>
        <translation>글꼴 %1</translation>
    </message>
    <message>
        <source>The picture %1 is not a JPEG the display can show, and it cannot be read to convert it.</source>
        <translation>그림 %1은(는) 디스플레이가 표시할 수 있는 JPEG가 아니며, 변환하려고 읽을 수도 없습니다.</translation>
    </message>
    <message>
        <source>The picture %1 differs in size from the first picture of its sequence.</source>
        <translation>그림 %1의 크기가 시퀀스의 첫 그림과 다릅니다.</translation>
    </message>
    <message>
        <source>The widget %1 has the number (globalID) %2, which gives no device id the display accepts; renumber the widget.</source>
        <translation>위젯 %1의 번호(globalID)가 %2이므로 디스플레이가 받아들이는 장치 ID가 되지 않습니다. 위젯 번호를 다시 지정하십시오.</translation>
    </message>
    <message>
        <source>A widget&apos;s device id %1 does not fit the display&apos;s records; renumber the widget.</source>
        <translation>위젯의 장치 ID %1이(가) 디스플레이 레코드 범위를 벗어납니다. 위젯 번호를 다시 지정하십시오.</translation>
    </message>
    <message>
        <source>The picture %1 of a sequence cannot be read.</source>
        <translation>시퀀스의 그림 %1을(를) 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The picture %1 does not fit in the device image beside the pictures before it.</source>
        <translation>그림 %1이(가) 앞의 그림들과 함께 장치 이미지에 들어가지 않습니다.</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read.</source>
        <translation>그림 %1을(를) 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>ExternalTool</name>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1이(가) 설치되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>No temporary folder for %1.</source>
        <translation>%1용 임시 폴더를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 could not be started.</source>
        <translation>%1을(를) 시작할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 did not finish in time.</source>
        <translation>%1이(가) 제시간에 끝나지 않았습니다.</translation>
    </message>
    <message>
        <source>%1 stopped abnormally.</source>
        <translation>%1이(가) 비정상적으로 종료되었습니다.</translation>
    </message>
    <message>
        <source>%1 failed (exit code %2).</source>
        <translation>%1 실패 (종료 코드 %2).</translation>
    </message>
    <message>
        <source>%1 was stopped.</source>
        <translation>%1이(가) 중지되었습니다.</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Raise</source>
        <translation>맨 앞으로 가져오기</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>맨 뒤로 보내기</translation>
    </message>
</context>
<context>
    <name>Ide</name>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>A download is still running. Close the editor anyway?</source>
        <translation>다운로드가 아직 진행 중입니다. 그래도 편집기를 닫으시겠습니까?</translation>
    </message>
    <message>
        <source>Save *</source>
        <translation>저장 *</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>The theme could not be compiled.</source>
        <translation>테마를 컴파일할 수 없습니다.</translation>
    </message>
    <message>
        <source>theme folder(*)</source>
        <translation>테마 폴더 (*)</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>ui file (*.ui)</source>
        <translation>ui 파일 (*.ui)</translation>
    </message>
    <message>
        <source>New File</source>
        <translation>새 파일</translation>
    </message>
    <message>
        <source>File name already exists.</source>
        <translation>같은 이름의 파일이 이미 있습니다.</translation>
    </message>
    <message>
        <source>The theme could not be created.</source>
        <translation>테마를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>사본 저장</translation>
    </message>
    <message>
        <source>The theme could not be copied to %1.</source>
        <translation>테마를 %1에 복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>Theme Editor</source>
        <translation>테마 편집</translation>
    </message>
    <message>
        <source>New</source>
        <translation>새로 만들기</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>시작 화면</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Free Drag</source>
        <translation>자유 끌기</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>자르기</translation>
    </message>
</context>
<context>
    <name>JpegOptimiser</name>
    <message>
        <source>%1: no temporary folder for jpegtran.</source>
        <translation>%1: jpegtran용 임시 폴더를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>%1: jpegtran wrote no picture.</source>
        <translation>%1: jpegtran이 그림을 만들지 않았습니다.</translation>
    </message>
    <message>
        <source>%1: jpegtran could not make a baseline JFIF picture.</source>
        <translation>%1: jpegtran이 베이스라인 JFIF 그림을 만들 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Theme Editor</source>
        <translation>테마 편집</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>home</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>Theme List:</source>
        <translation>테마 목록:</translation>
    </message>
    <message>
        <source>Scroll to select a theme</source>
        <translation>스크롤하여 테마를 선택하세요</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>시작 화면</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Auto Run&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;자동 실행&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Minimize after startup&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;시작 후 최소화&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>  ℃</source>
        <translation>  ℃</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;(Please restart the software)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;(프로그램을 다시 시작하세요)&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>  ℉</source>
        <translation>  ℉</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;GPU&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;GPU&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Disk&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;디스크&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Network&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;네트워크&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Language&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;언어&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Brightness&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;밝기&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Auto BL Off&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;자동 꺼짐&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>0-30</source>
        <translation>0-30</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;S&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;초&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;City&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;도시&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Auto/Save</source>
        <translation>자동/저장</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;Direction&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#ffffff;&quot;&gt;방향&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>about</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Device:</source>
        <translation>장치:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>Boot Mode</source>
        <translation>부트 모드</translation>
    </message>
    <message>
        <source>Update File:</source>
        <translation>갱신 파일:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Data Output</source>
        <translation>데이터 출력</translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation>연결 끊김</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>save info</source>
        <translation>정보 저장</translation>
    </message>
    <message>
        <source>info(*.txt)</source>
        <translation>정보 (*.txt)</translation>
    </message>
    <message>
        <source>curl is not installed.</source>
        <translation>curl이 설치되어 있지 않습니다.</translation>
    </message>
    <message>
        <source>No temperature for this city.</source>
        <translation>이 도시의 기온을 가져올 수 없습니다.</translation>
    </message>
    <message>
        <source>Set Background File</source>
        <translation>배경 파일 설정</translation>
    </message>
    <message>
        <source>file (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>파일 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Only bmp, jpg, jpeg, mp4 and gif file can be used for background.</source>
        <translation>배경에는 bmp, jpg, jpeg, mp4, gif 파일만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Wait...</source>
        <translation>대기 중...</translation>
    </message>
    <message>
        <source>Set Startup File</source>
        <translation>시작 화면 파일 설정</translation>
    </message>
    <message>
        <source>File (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>파일 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>The display is busy: wait until the running download or command ends.</source>
        <translation>디스플레이 사용 중, 잠시 기다리세요.</translation>
    </message>
    <message>
        <source>Open Update File</source>
        <translation>업데이트 파일 열기</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Please upgrade in boot mode.</source>
        <translation>부트 모드에서 업데이트하세요.</translation>
    </message>
    <message>
        <source>Send the firmware file %1 to the display?</source>
        <translation>펌웨어 파일 %1을(를) 디스플레이로 보내시겠습니까?</translation>
    </message>
    <message>
        <source>Firmware Update</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>Please connect the device.</source>
        <translation>장치를 연결하세요.</translation>
    </message>
    <message>
        <source>download failed: the display cannot be opened</source>
        <translation>다운로드 실패: 디스플레이 열기 오류</translation>
    </message>
    <message>
        <source>Theme Size</source>
        <translation>테마 크기</translation>
    </message>
    <message>
        <source>Startup Size</source>
        <translation>시작 화면 크기</translation>
    </message>
    <message>
        <source>theme size is greater than 4MB.</source>
        <translation>테마 크기가 4MB를 넘습니다.</translation>
    </message>
    <message>
        <source>startup size is greater than 4MB.</source>
        <translation>시작 화면 크기가 4MB를 넘습니다.</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>크기: </translation>
    </message>
    <message>
        <source>file (update*.bin)</source>
        <translation>파일 (update*.bin)</translation>
    </message>
</context>
<context>
    <name>MediaConversion</name>
    <message>
        <source>A file without a name before its suffix cannot be converted.</source>
        <translation>확장자 앞에 이름이 없는 파일은 변환할 수 없습니다.</translation>
    </message>
    <message>
        <source>The file to convert does not exist.</source>
        <translation>변환할 파일이 없습니다.</translation>
    </message>
    <message>
        <source>No temporary folder could be made beside %1.</source>
        <translation>%1 옆에 임시 폴더를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>ffmpeg found no pictures in %1.</source>
        <translation>ffmpeg가 %1에서 그림을 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be converted.</source>
        <translation>%2의 %1번 그림을 변환할 수 없습니다.</translation>
    </message>
    <message>
        <source>The frames could not be stored in %1.</source>
        <translation>프레임을 %1에 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>%1 holds files that are not frames of %2; it was left as it is.</source>
        <translation>%1에 %2의 프레임이 아닌 파일이 있어 폴더를 그대로 두었습니다.</translation>
    </message>
    <message>
        <source>The frames of %1 would take more than %2 MB on disk; the conversion was stopped.</source>
        <translation>%1의 프레임이 디스크에서 %2 MB를 넘게 되어 변환을 중지했습니다.</translation>
    </message>
    <message>
        <source>Picture %1 of %2 could not be stored.</source>
        <translation>%2의 %1번째 그림을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>The frames could not be stored in %1; its earlier frames are kept in %2.</source>
        <translation>프레임을 %1에 저장할 수 없습니다. 이전 프레임은 %2에 보관되어 있습니다.</translation>
    </message>
</context>
<context>
    <name>PictureChoice</name>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>The file %1 cannot be read as a picture.</source>
        <translation>파일 %1을(를) 그림으로 읽을 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>The file could not be copied into the theme.</source>
        <translation>파일을 테마에 복사할 수 없습니다.</translation>
    </message>
    <message>
        <source>Click OK to start converting files. Please wait for a moment.</source>
        <translation>확인을 누르면 파일 변환을 시작합니다. 잠시 기다려 주세요.</translation>
    </message>
</context>
<context>
    <name>PropertyBrowser</name>
    <message>
        <source>have two object with the same name</source>
        <translation>이름이 같은 개체가 두 개 있습니다</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Program already running.</source>
        <translation>프로그램이 이미 실행 중입니다.</translation>
    </message>
</context>
<context>
    <name>QtColorEditWidget</name>
    <message>
        <source>Select Color</source>
        <translation>색 선택</translation>
    </message>
</context>
<context>
    <name>QtFontEditWidget</name>
    <message>
        <source>Select Font</source>
        <translation>글꼴 선택</translation>
    </message>
</context>
<context>
    <name>QtPathEditWidget</name>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>All (*.*)</source>
        <translation>모든 파일 (*.*)</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>속성</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>값</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>True</source>
        <translation>예</translation>
    </message>
    <message>
        <source>False</source>
        <translation>아니요</translation>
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
        <translation>너비</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>빨강</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>초록</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>파랑</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>알파</translation>
    </message>
    <message>
        <source>Family</source>
        <translation>글꼴</translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation>글꼴 크기</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>밑줄</translation>
    </message>
    <message>
        <source>Strikeout</source>
        <translation>취소선</translation>
    </message>
    <message>
        <source>Kerning</source>
        <translation>커닝</translation>
    </message>
</context>
<context>
    <name>ScalePictureDialog</name>
    <message>
        <source>notice</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>Clicking OK will overwrite the source file?</source>
        <translation>확인을 누르면 원본 파일을 덮어씁니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>The picture could not be saved.</source>
        <translation>그림을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>채우기</translation>
    </message>
</context>
<context>
    <name>SensorData</name>
    <message>
        <source>Data</source>
        <translation>데이터</translation>
    </message>
    <message>
        <source>Quick Sensor</source>
        <translation>빠른 센서</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>데이터 종류</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>하드웨어</translation>
    </message>
    <message>
        <source>Data Name</source>
        <translation>데이터 이름</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>단위</translation>
    </message>
</context>
<context>
    <name>StartupImageDialog</name>
    <message>
        <source>Startup Image</source>
        <translation>시작 화면</translation>
    </message>
    <message>
        <source>Startup Pic</source>
        <translation>시작 그림</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Cycle Number</source>
        <translation>반복 횟수</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <translation>간격 시간</translation>
    </message>
    <message>
        <source>times</source>
        <translation>회</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>색 설정</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>wait process ...</source>
        <translation>처리 중...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>파일 열기</translation>
    </message>
    <message>
        <source>File (*.bmp *.jpeg *.jpg *.mp4 *.gif)</source>
        <translation>파일 (*.bmp *.jpeg *.jpg *.mp4 *.gif)</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>배경 색 선택</translation>
    </message>
</context>
<context>
    <name>ThemeReader</name>
    <message>
        <source>The theme file is too large.</source>
        <translation>테마 파일이 너무 큽니다.</translation>
    </message>
    <message>
        <source>The theme file nests too deeply.</source>
        <translation>테마 파일의 중첩이 너무 깊습니다.</translation>
    </message>
    <message>
        <source>The theme file is damaged (line %1, column %2: %3).</source>
        <translation>테마 파일이 손상되었습니다 (%1행 %2열: %3).</translation>
    </message>
    <message>
        <source>The theme file does not exist.</source>
        <translation>테마 파일이 없습니다.</translation>
    </message>
    <message>
        <source>The theme file cannot be read.</source>
        <translation>테마 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The theme file declares a document type, which theme files never do.</source>
        <translation>테마 파일에 문서 형식 선언이 있습니다. 테마 파일에는 이 선언이 없어야 합니다.</translation>
    </message>
</context>
<context>
    <name>WidgetBox</name>
    <message>
        <source>Click widget and drag to editing area</source>
        <translation>위젯을 클릭하여 편집 영역으로 끌어 놓으세요</translation>
    </message>
    <message>
        <source>Widget</source>
        <translation>위젯</translation>
    </message>
</context>
<context>
    <name>settings</name>
    <message>
        <source>The settings could not be saved to %1: %2.</source>
        <translation>설정을 %1에 저장할 수 없습니다: %2.</translation>
    </message>
</context>
<context>
    <name>settingsfile</name>
    <message>
        <source>it is a folder</source>
        <translation>폴더입니다</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>해당 폴더가 없습니다</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>파일이 읽기 전용입니다</translation>
    </message>
    <message>
        <source>the folder is read-only</source>
        <translation>폴더가 읽기 전용입니다</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>디스크가 가득 찼습니다</translation>
    </message>
</context>
<context>
    <name>usbCdcConn</name>
    <message>
        <source>not file</source>
        <translation>파일이 아닙니다</translation>
    </message>
    <message>
        <source>file open error</source>
        <translation>파일 열기 오류</translation>
    </message>
    <message>
        <source>file too large</source>
        <translation>파일이 너무 큽니다</translation>
    </message>
    <message>
        <source>download </source>
        <translation>다운로드 </translation>
    </message>
    <message>
        <source>TimeOut</source>
        <translation>시간 초과</translation>
    </message>
    <message>
        <source>% waiting for processing</source>
        <translation>%, 처리 대기 중</translation>
    </message>
    <message>
        <source>download failed: the display asked for a repeat</source>
        <translation>다운로드 실패: 디스플레이 재전송 요청</translation>
    </message>
    <message>
        <source>download failed</source>
        <translation>다운로드 실패</translation>
    </message>
    <message>
        <source>download failed: the display was disconnected</source>
        <translation>다운로드 실패: 디스플레이 연결이 끊어졌습니다</translation>
    </message>
</context>
<context>
    <name>zuArc</name>
    <message>
        <source>Geometry</source>
        <translation>위치와 크기</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>배경 색</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>전경 색</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
</context>
<context>
    <name>zuImage</name>
    <message>
        <source>warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Only bmp, png, jpg and jpeg file can be used for Image.</source>
        <translation>이미지에는 bmp, png, jpg, jpeg 파일만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>위치와 크기</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>Image Delay(ms)</source>
        <translation>이미지 간격(ms)</translation>
    </message>
</context>
<context>
    <name>zuNumber</name>
    <message>
        <source>Geometry</source>
        <translation>위치와 크기</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>글꼴</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>Horizontal Align</source>
        <translation>가로 정렬</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>가운데</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>1024x Reduction</source>
        <translation>1024배 축소</translation>
    </message>
</context>
<context>
    <name>zuProgressBar</name>
    <message>
        <source>Geometry</source>
        <translation>위치와 크기</translation>
    </message>
    <message>
        <source>Show Type</source>
        <translation>표시 방식</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>색</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>배경 색</translation>
    </message>
    <message>
        <source>Foreground Color</source>
        <translation>전경 색</translation>
    </message>
    <message>
        <source>Frame Color</source>
        <translation>테두리 색</translation>
    </message>
    <message>
        <source>Background Image</source>
        <translation>배경 이미지</translation>
    </message>
    <message>
        <source>Foreground Image</source>
        <translation>전경 이미지</translation>
    </message>
</context>
<context>
    <name>zuText</name>
    <message>
        <source>Geometry</source>
        <translation>위치와 크기</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Show Text</source>
        <translation>표시 텍스트</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>글꼴</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>글자 색</translation>
    </message>
</context>
</TS>
